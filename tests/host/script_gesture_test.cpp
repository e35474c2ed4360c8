// Gesture lines of input scripts: what they read as, what they refuse, and the one whole gesture
// event each sends to the stage before its frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/script_replay.h"

namespace host {
namespace {

// What x and y hold depends on the type: two scale factors, degrees with y left at 0, or two
// offsets.
struct GestureLine {
  const char* line;
  const char* type;
  double x, y;
};

// All gestures share one action. The kind travels in the command's text as the name of the event
// to send, and the numbers travel in x and y.
TEST(ScriptGesture, ReadsEachKindOfGesture) {
  const GestureLine cases[] = {
      {"50 gesture zoom 1.2", rt::events::GESTURE_ZOOM, 1.2, 1.2},  // one factor serves both axes
      {"50 gesture zoom 2 1", rt::events::GESTURE_ZOOM, 2, 1},
      {"52 gesture rotate -15", rt::events::GESTURE_ROTATE, -15, 0},
      {"54 gesture pan 10 -5", rt::events::GESTURE_PAN, 10, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto parsed = parseScript(c.line, "g.script");
    ASSERT_TRUE(parsed) << parsed.error();
    const ScriptCommand& cmd = parsed.value().at(0);
    EXPECT_EQ(cmd.action, ScriptCommand::Action::Gesture);
    EXPECT_EQ(cmd.text, c.type);
    // Exact even for 1.2, which has no exact binary form: the parsed number must round to the same
    // double as the literal.
    EXPECT_EQ(cmd.x, c.x);
    EXPECT_EQ(cmd.y, c.y);
  }
}

// Here the whole message must match, not only its start. Too few words give just what is wanted,
// while a word too many or one that is no number is also quoted: "pan 3" ends after "offsets",
// "pan 3 nan" goes on to name "nan".
TEST(ScriptGesture, RefusesWhatItCannotRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"5 gesture", "g.script:1: gesture wants zoom, rotate or pan"},
      {"5 gesture pinch 2", "g.script:1: unknown gesture \"pinch\" (zoom, rotate or pan)"},
      {"5 gesture zoom", "g.script:1: gesture zoom wants a factor, or a horizontal and a vertical one"},
      {"5 gesture zoom 1 2 3", "g.script:1: gesture zoom wants a factor, or a horizontal and a vertical one, not the extra \"3\""},
      {"5 gesture rotate 1 2", "g.script:1: gesture rotate wants degrees, not the extra \"2\""},
      {"5 gesture pan 3", "g.script:1: gesture pan wants x and y offsets"},
      {"5 gesture pan 3 nan", "g.script:1: gesture pan wants x and y offsets, not \"nan\""},
  };
  for (const auto& [line, error] : cases) {
    auto parsed = parseScript(line, "g.script");
    ASSERT_FALSE(parsed) << line;
    EXPECT_EQ(parsed.error(), error);
  }
}

// A gesture line has no position of its own, so the move in frame 1 sets the 30,40 that the later
// events report. Both gestures of frame 2 arrive in script order after one tick. Fields that a
// kind does not use hold neutral values: scale 1, rotation 0, offset 0.
TEST(ScriptGesture, ReplaySendsOneWholeGestureAtThePointerBeforeItsFrame) {
  rt::Player player;
  std::vector<std::string> seen;
  for (const char* type : {rt::events::GESTURE_ZOOM, rt::events::GESTURE_ROTATE, rt::events::GESTURE_PAN}) {
    // The type is copied because the loop variable ends before the events come; the rest is
    // captured by reference and outlives the replay.
    player.stage().addEventListener(type, [&, type](rt::Event& e) {
      auto* g = e.as<rt::GestureEvent>();
      // A failure here leaves only the listener, not the test, but keeps the null pointer from
      // being read below.
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->phase, rt::GesturePhase::All);
      seen.push_back(std::to_string(player.frameCount()) + " " + type + " at " + std::to_string(int(g->stageX)) +
                     "," + std::to_string(int(g->stageY)) + ": " + std::to_string(g->scaleX) + " " +
                     std::to_string(g->scaleY) + " " + std::to_string(g->rotation) + " " +
                     std::to_string(g->offsetX) + " " + std::to_string(g->offsetY));
    });
  }
  auto script = parseScript("1 move 30 40\n2 gesture zoom 2 1\n2 gesture rotate 15\n3 gesture pan 10 -5\n", "g.script");
  ASSERT_TRUE(script) << script.error();
  // The script takes no screenshots, so the output folder is not written to.
  auto ran = replay(player, script.value(), 3, std::filesystem::temp_directory_path());
  ASSERT_TRUE(ran) << ran.error();
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "1 gestureZoom at 30,40: 2.000000 1.000000 0.000000 0.000000 0.000000",
                      "1 gestureRotate at 30,40: 1.000000 1.000000 15.000000 0.000000 0.000000",
                      "2 gesturePan at 30,40: 1.000000 1.000000 0.000000 10.000000 -5.000000",
                  }));
}

}  // namespace
}  // namespace host
