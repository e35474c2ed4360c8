// A small complete scene in the library format (tests/runtime/data): it loads clean, and its
// timelines, buttons and texts behave as drawn.
#include <gtest/gtest.h>

#include <string>

#include "runtime/library.h"
#include "runtime/player.h"
#include "runtime/text_field.h"

namespace {

struct DemoLibrary : ::testing::Test {
  // A failed ASSERT ends SetUp, and googletest then skips the test body, so the tests can use root
  // without checking it for null.
  void SetUp() override {
    ASSERT_TRUE(lib.loadDirectory(FETELUNE_SOURCE_DIR "/tests/runtime/data")) << ::testing::PrintToString(lib.errors());
    ASSERT_TRUE(lib.validate()) << ::testing::PrintToString(lib.errors());
    root = lib.createAs<rt::MovieClip>("DemoRoot");
    ASSERT_TRUE(root);
    player.stage().addChild(root);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) player.tick();
  }
  rt::Library lib;
  rt::Player player;
  rt::MovieClipPtr root;
};

TEST_F(DemoLibrary, TheTitleSlidesInAndTheRootStops) {
  ticks(12);
  EXPECT_FALSE(root->isPlaying());
  auto title = root->child<rt::TextField>("title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Fetelune");
  EXPECT_EQ(title->alpha(), 1);
  // Five more ticks must leave the frame at 12, which shows a real stop and not a pass through
  // that frame.
  ticks(5);
  EXPECT_EQ(root->currentFrame(), 12);
}

TEST_F(DemoLibrary, TheButtonShowsUpAndDown) {
  auto button = root->child<rt::MovieClip>("btnDemo");
  ASSERT_TRUE(button);
  ticks(2);
  EXPECT_EQ(button->currentLabel(), "up");
  EXPECT_FALSE(button->isPlaying());
  // Holding the old face keeps it alive, so the face found after the jump is compared with a live
  // object and not with a reused address.
  auto upFace = button->getChildByName("face");
  button->gotoAndStop("down");
  ASSERT_TRUE(button->getChildByName("face"));
  EXPECT_NE(button->getChildByName("face"), upFace);
  EXPECT_EQ(button->getChildByName("face")->y(), 6);
  EXPECT_TRUE(button->hitTestPoint(234 + 150, 760 + 60, true));
}

TEST_F(DemoLibrary, TheStarIdlesUntilItIsToldToBounce) {
  auto star = root->child<rt::MovieClip>("star");
  ASSERT_TRUE(star);
  auto body = star->getChildByName("body");
  ticks(30);
  EXPECT_EQ(star->currentLabel(), "idle");
  EXPECT_EQ(body->y(), 0);
  star->gotoAndPlay("bounce");
  ticks(9);  // the top of the jump
  EXPECT_EQ(star->currentLabel(), "bounce");
  // The jump must keep the same body object, because the height below is read through the pointer
  // taken before it. With y pointing down, a value under -150 is high up.
  EXPECT_EQ(star->getChildByName("body"), body);
  EXPECT_LT(body->y(), -150);
  ticks(12);
  EXPECT_EQ(star->currentLabel(), "idle");  // back, and looping
  EXPECT_TRUE(star->isPlaying());
}

}  // namespace
