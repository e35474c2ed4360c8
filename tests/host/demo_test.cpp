// A session on the committed demo library: it loads and validates, the button reacts to the
// pointer, and a broken library stops the start with messages that name the file.
#include <gtest/gtest.h>

#include <fstream>

#include "host/session.h"
#include "runtime/movie_clip.h"
#include "temp_dir.h"

namespace host {
namespace {

// Starts sessions on a library folder, then drives the player frame by frame and sends presses
// straight to its stage. Clips are looked up by path below the stage's first child; the lookup
// gives null when that child is no container, so both clips are asserted before use. The failing
// starts get a library written on the spot, and only their error is read.
std::shared_ptr<rt::MovieClip> clip(rt::Stage& stage, const char* path) {
  auto root = std::dynamic_pointer_cast<rt::Container>(stage.getChildAt(0));
  return root ? root->childAt<rt::MovieClip>(path) : nullptr;
}

TEST(Demo, TheButtonGoesDownAndTheStarBouncesWhilePressed) {
  auto started = startSession({FETELUNE_SOURCE_DIR "/assets", "", true, std::nullopt});
  ASSERT_TRUE(started) << started.error();
  rt::Player& player = *started.value()->player;
  rt::Stage& stage = player.stage();
  for (int i = 0; i < 12; ++i) player.tick();
  auto button = clip(stage, "btnDemo");
  auto star = clip(stage, "star");
  ASSERT_TRUE(button && star);
  EXPECT_EQ(button->currentLabel(), "up");
  EXPECT_EQ(star->currentLabel(), "idle");

  // The bounds taken with nullptr serve as stage coordinates, so the press hits the middle of the
  // button wherever the library places it.
  rt::Rect b = button->getBounds(nullptr);
  double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
  stage.pointerPress(5, 5);  // beside the button: nothing
  stage.pointerRelease(5, 5);
  EXPECT_EQ(star->currentLabel(), "idle");

  stage.pointerPress(cx, cy);
  // One tick only: both clips must show their new label within a single frame of the press.
  player.tick();
  EXPECT_EQ(button->currentLabel(), "down");
  EXPECT_EQ(star->currentLabel(), "bounce");
  stage.pointerRelease(cx, cy);
  player.tick();
  EXPECT_EQ(button->currentLabel(), "up");
}

TEST(Demo, ABrokenLibraryStopsTheStartAndNamesTheFile) {
  testing::TempDir dir;
  // The frame count is a word instead of a number, which makes this clip line invalid.
  std::ofstream(dir.path() / "bad.clips") << "clip DemoRoot frames=two\nend\n";
  auto started = startSession({dir.path(), "", true, std::nullopt});
  ASSERT_FALSE(started);
  EXPECT_NE(started.error().find("bad.clips"), std::string::npos) << started.error();
}

TEST(Demo, ALibraryWithoutTheRootClipCannotStart) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "other.clips") << "clip Other frames=1\nend\n";
  auto started = startSession({dir.path(), "", true, std::nullopt});
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error(), "the library has no clip DemoRoot");
}

}  // namespace
}  // namespace host
