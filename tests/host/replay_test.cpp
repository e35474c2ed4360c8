// Replaying a script on a player: each input reaches the stage just before its frame's tick,
// screenshots are taken after it, and the Back key's default action ends the run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/script_replay.h"
#include "runtime/png.h"
#include "runtime/shape.h"
#include "runtime/system.h"
#include "runtime/text_field.h"
#include "temp_dir.h"

namespace host {
namespace {

using testing::TempDir;

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. A script that does
// not parse fails the test and is replayed as an empty one.
std::vector<ScriptCommand> script(const std::string& text) {
  auto parsed = parseScript(text, "test.script");
  EXPECT_TRUE(parsed) << parsed.error();
  return parsed ? parsed.value() : std::vector<ScriptCommand>{};
}

// Every stage event as "frames ticked before it: what", in order.
class Recorder {
 public:
  // The listeners hold this object's address, so the recorder must stay where it is for as long as
  // the player sends events.
  explicit Recorder(rt::Player& player) : player_(player) {
    rt::Stage& s = player.stage();
    for (const char* type : {rt::events::MOUSE_DOWN, rt::events::MOUSE_MOVE, rt::events::MOUSE_UP}) {
      // The type is captured by value, since the loop variable is gone by the time an event
      // arrives.
      s.addEventListener(type, [this, type](rt::Event& e) {
        auto* m = e.as<rt::MouseEvent>();
        log(std::string(type) + " " + std::to_string(int(m->stageX)) + "," + std::to_string(int(m->stageY)));
      });
    }
    for (const char* type : {rt::events::KEY_DOWN, rt::events::KEY_UP}) {
      s.addEventListener(type, [this, type](rt::Event& e) {
        log(std::string(type) + " " + std::to_string(e.as<rt::KeyboardEvent>()->keyCode));
      });
    }
    for (const char* type : {rt::events::ACTIVATE, rt::events::DEACTIVATE})
      s.addEventListener(type, [this, type](rt::Event&) { log(type); });
  }
  // frameCount gives the ticks already done, so input meant for frame 2 is logged under 1.
  void log(const std::string& what) { lines.push_back(std::to_string(player_.frameCount()) + ": " + what); }

  std::vector<std::string> lines;

 private:
  rt::Player& player_;
};

// Each input shows up under its frame number less one: the line for frame 5 is logged as "4:". One
// key line makes both a keyDown and a keyUp before the same tick. The run goes on to the 8 frames
// asked for, though the last command belongs to frame 6.
TEST(Replay, FeedsEachInputJustBeforeItsFramesTick) {
  rt::Player player;
  Recorder rec(player);
  auto result = replay(player, script("2 down 10 20\n3 move 11 21\n3 up 12 22\n5 key enter\n"
                                      "6 deactivate\n6 activate\n"),
                       8, ".");
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result.value().framesRun, 8);
  EXPECT_FALSE(result.value().endedByBack);
  EXPECT_EQ(rec.lines, (std::vector<std::string>{
                           "1: mouseDown 10,20", "2: mouseMove 11,21", "2: mouseUp 12,22",
                           "4: keyDown 13", "4: keyUp 13", "5: deactivate", "5: activate"}));
  EXPECT_EQ(player.frameCount(), 8u);
}

// The tap in frame 1 focuses the field, which text and keys then go to. Backspace removes one
// whole character, not one of its three UTF-8 bytes, so はなこ becomes はな before the "!" is added.
TEST(Replay, TypedTextGoesToTheFocusedField) {
  rt::Player player;
  auto field = std::make_shared<rt::TextField>(200, 40);
  field->setEditable(true);
  player.stage().addChild(field);
  replay(player, script("1 down 10 10\n1 up 10 10\n2 text \"はなこ\"\n3 key backspace\n4 text \"!\"\n"), 4, ".");
  EXPECT_EQ(field->text(), "はな!");
}

// Back is sent before the tick of frame 3 and stops the run there, so only 2 frames count. Its
// keyUp is still delivered, and it is the last event logged: the press scripted for frame 4 never
// arrives.
TEST(Replay, TheBackKeysDefaultActionEndsTheRun) {
  rt::Player player;
  Recorder rec(player);
  auto result = replay(player, script("3 key back\n4 down 1 1\n"), 10, ".");
  ASSERT_TRUE(result) << result.error();
  EXPECT_TRUE(result.value().endedByBack);
  EXPECT_EQ(result.value().framesRun, 2);
  EXPECT_EQ(rec.lines.back(), "2: keyUp " + std::to_string(rt::keys::BACK));
}

// Preventing the keyDown is enough to cancel the default action, and all 5 frames run.
TEST(Replay, APreventedBackKeyLetsTheRunGoOn) {
  rt::Player player;
  player.stage().addEventListener(rt::events::KEY_DOWN, [](rt::Event& e) { e.preventDefault(); });
  auto result = replay(player, script("3 key back\n"), 5, ".");
  ASSERT_TRUE(result) << result.error();
  EXPECT_FALSE(result.value().endedByBack);
  EXPECT_EQ(result.value().framesRun, 5);
}

// The exit is requested during the third tick, so that frame is finished and counted, unlike Back,
// which ends the run before its frame ticks.
TEST(Replay, TheAppEndingItselfEndsTheRun) {
  rt::Player player;
  int frames = 0;
  player.stage().addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) {
    if (++frames == 3) rt::requestExit();
  });
  auto result = replay(player, script(""), 10, ".");
  // The request outlives the player and would end the replay of a later test. It is cleared before
  // the assertions, since a failing one leaves the test at once.
  rt::clearExitRequest();
  ASSERT_TRUE(result) << result.error();
  EXPECT_TRUE(result.value().endedByApp);
  EXPECT_EQ(result.value().framesRun, 3);
}

TEST(Replay, ScreenshotsShowTheFrameAfterItsTick) {
  TempDir dir;
  rt::Player::Options small;
  // A screenshot has the size of the stage, so a small stage keeps the images small and gives the
  // decoded size something to be checked against.
  small.width = 64;
  small.height = 48;
  rt::Player player(small);
  auto box = std::make_shared<rt::Shape>();
  box->graphics().beginFill(0xFFFF0000);
  box->graphics().drawRect(0, 0, 10, 10);
  player.stage().addChild(box);
  // Moves the box one step each tick: a shot taken before the tick would show it elsewhere.
  player.stage().addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) { box->setX(box->x() + 10); });

  // A shot without a name is called after its frame, padded to four digits. A relative name is
  // placed under the output folder, and its missing subfolder is made on the way.
  auto result = replay(player, script("2 shot\n3 shot sub/named.png\n"), 3, dir.path());
  ASSERT_TRUE(result) << result.error();
  ASSERT_EQ(result.value().screenshots.size(), 2u);
  EXPECT_EQ(result.value().screenshots[0], dir.path() / "frame-0002.png");
  EXPECT_EQ(result.value().screenshots[1], dir.path() / "sub/named.png");

  auto second = rt::decodePNGFile(dir.path() / "frame-0002.png");
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(second.value()->width(), 64);
  EXPECT_EQ(second.value()->height(), 48);
  EXPECT_EQ(second.value()->getPixel32(25, 5), 0xFFFF0000u);  // x = 20 after two ticks
  // After two ticks the box covers x from 20 to 30. This pixel lies where it stood one tick
  // earlier, so it must show the white background again.
  EXPECT_EQ(second.value()->getPixel32(15, 5), 0xFFFFFFFFu);
  auto third = rt::decodePNGFile(dir.path() / "sub/named.png");
  ASSERT_TRUE(third) << third.error();
  // One tick later the box covers 30 to 40.
  EXPECT_EQ(third.value()->getPixel32(35, 5), 0xFFFF0000u);
  // Nothing half-written is left beside them.
  int files = 0;
  // Counts only regular files, so the folder "sub" does not add to the two images.
  for (auto& e : std::filesystem::recursive_directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST(Replay, AScreenshotThatCannotBeWrittenNamesItsLine) {
  TempDir dir;
  // A plain file takes the name of the folder that the screenshot needs, so that folder cannot be
  // made.
  std::filesystem::path blocker = dir.path() / "taken";
  { std::ofstream(blocker) << "a file where a folder should be"; }
  rt::Player player;
  auto result = replay(player, script("1 down 1 1\n\n2 shot taken/a.png\n"), 4, dir.path());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().rfind("test.script:3: ", 0), 0u) << result.error();
  EXPECT_EQ(player.frameCount(), 2u);
}

// A frame count that is asked for wins, even if it cuts off later lines. Without one the last
// line's frame decides, and an empty script runs for 24 frames.
TEST(Replay, RunsAsLongAsAskedOrUpToTheLastLine) {
  EXPECT_EQ(framesToRun(5, script("9 shot\n")), 5);
  EXPECT_EQ(framesToRun(std::nullopt, script("1 down 1 1\n9 shot\n")), 9);
  EXPECT_EQ(framesToRun(std::nullopt, {}), 24);
}

}  // namespace
}  // namespace host
