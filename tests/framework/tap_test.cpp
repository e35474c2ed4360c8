// The one tap test of every screen: under 200 ms and under 50 px, the distance measured from where
// the touch began or along the way it took, as the screen says.
#include <cmath>
#include <limits>

#include "frame_fixture.h"

namespace {

using frame_test::App;
using frame_test::FrameTest;
using frame_test::ManualClock;
using Distance = CSceneFrame::TapDistance;

struct LimitCase {
  double ms;
  rt::Point distance;
  bool tap;
};

TEST(TapTest, ATapIsStrictlyUnderBothLimits) {
  const double never = std::numeric_limits<double>::quiet_NaN();  // no touch yet
  const LimitCase cases[] = {{0, {0, 0}, true},          {199.9, {0, 0}, true},  {200, {0, 0}, false},
                             {0, {30, 39.9}, true},      {0, {30, 40}, false},   {0, {-30, -40}, false},
                             {199.9, {29.9, 40}, true},  {250, {60, 0}, false},  {never, {0, 0}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(CSceneFrame::isTap(c.ms, c.distance), c.tap) << c.ms << " ms, " << c.distance.x << "," << c.distance.y;
}

struct TouchCase {
  const char* name;
  double heldMs;
  std::vector<rt::Point> path;  // pointer positions after the press at (100, 100), one a frame
  bool fromStart, alongPath, moved;
};

// A touch that goes out and comes back is a tap from where it began but not along its way (the
// way is never the shorter); one of exactly 200 ms is neither a tap nor moved.
TEST_F(FrameTest, TheTwoDistancesOfATouchAndTheEdgeItSharesWithMoved) {
  const TouchCase cases[] = {
      {"still and short", 100, {{100, 100}}, true, true, false},
      {"out 40 and back", 100, {{140, 100}, {100, 100}}, true, false, false},
      {"a wiggle of 20 each way", 100, {{120, 100}, {100, 100}}, true, true, false},
      {"30 across and 40 down", 100, {{130, 140}}, false, false, false},
      {"held exactly 200 ms", 200, {{100, 100}}, false, false, false},
      {"held 201 ms", 201, {{100, 100}}, false, false, true},
  };
  // One frame object sees the touches one after another, a second apart.
  ManualClock clock;
  App app(top, log, "");
  double start = 1000;
  for (const auto& c : cases) {
    clock.set(start);
    player.stage().pointerPress(100, 100);
    ticks();
    for (std::size_t i = 0; i < c.path.size(); ++i) {
      player.stage().pointerMove(c.path[i].x, c.path[i].y);
      clock.set(start + c.heldMs * double(i + 1) / double(c.path.size()));
      ticks();
    }
    player.stage().pointerRelease(c.path.back().x, c.path.back().y);
    ticks();  // the release frame still measures the touch that ended
    ASSERT_TRUE(app.mouseRelease()) << c.name;
    EXPECT_EQ(app.isTap(Distance::FromStart), c.fromStart) << c.name;
    EXPECT_EQ(app.isTap(Distance::AlongPath), c.alongPath) << c.name;
    EXPECT_EQ(app.mouseMoved(), c.moved) << c.name;
    start += 1000;
  }
}

struct ReleaseCase {
  const char* name;
  double lastFrameMs, releaseMs;  // after the press at (100, 100), still there at the last frame
  rt::Point liftedAt;
  bool tap;
};

// Buttons are released on the touch-up event, before the next frame samples the pointer, and
// another frame object may hear the event first: the tap test then measures the touch up to the
// release, time and way alike, whether this frame object has heard it yet or not.
TEST_F(FrameTest, AtItsReleaseATouchIsMeasuredUpToTheLiftingFinger) {
  const ReleaseCase cases[] = {
      {"lifted where it was, soon", 100, 150, {100, 100}, true},
      {"lifted 60 px on from where the last frame saw it", 100, 150, {160, 100}, false},
      {"lifted after 200 ms in all", 150, 210, {100, 100}, false},
  };
  ManualClock clock;
  std::vector<bool> heardFirst;
  App* seen = nullptr;
  player.stage().addEventListener(rt::events::MOUSE_UP, [&](rt::Event&) {
    if (seen) heardFirst.push_back(seen->isTap(Distance::AlongPath));
  });
  App app(top, log, "");
  seen = &app;
  double start = 1000;
  for (const auto& c : cases) {
    clock.set(start);
    player.stage().pointerPress(100, 100);
    ticks();
    clock.set(start + c.lastFrameMs);
    ticks();
    clock.set(start + c.releaseMs);
    player.stage().pointerRelease(c.liftedAt.x, c.liftedAt.y);
    ASSERT_FALSE(heardFirst.empty()) << c.name;
    EXPECT_EQ(heardFirst.back(), c.tap) << c.name << ", before this frame object heard the release";
    EXPECT_EQ(app.isTap(Distance::AlongPath), c.tap) << c.name << ", once it heard it";
    EXPECT_EQ(app.isTap(Distance::FromStart), c.tap) << c.name << ", from the start";
    ticks();
    EXPECT_EQ(app.isTap(Distance::AlongPath), c.tap) << c.name << ", in the release frame";
    start += 1000;
  }
}

}  // namespace
