// Two fingers on the stage become rotate, zoom and pan gestures, each relative to the last move.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/gestures.h"

namespace host {
namespace {

struct Seen {
  std::string type;
  rt::GesturePhase phase;
  double rotation, scale, offsetX, offsetY, x, y;
};

class Gestures : public ::testing::Test {
 protected:
  Gestures() {
    for (const char* type : {rt::events::GESTURE_ROTATE, rt::events::GESTURE_ZOOM, rt::events::GESTURE_PAN})
      stage.addEventListener(type, [this](rt::Event& e) {
        auto* g = e.as<rt::GestureEvent>();
        seen.push_back({g->type, g->phase, g->rotation, g->scaleX, g->offsetX, g->offsetY, g->stageX, g->stageY});
      });
  }
  std::vector<Seen> updates() const {
    std::vector<Seen> u;
    for (const auto& s : seen)
      if (s.phase == rt::GesturePhase::Update) u.push_back(s);
    return u;
  }

  rt::Stage stage;
  TwoFingerGestures gestures;
  std::vector<Seen> seen;
};

TEST_F(Gestures, OneFingerMakesNoGesture) {
  gestures.down(1, {10, 10}, stage);
  gestures.move(1, {50, 50}, stage);
  gestures.up(1, stage);
  EXPECT_TRUE(seen.empty());
}

TEST_F(Gestures, TheSecondFingerBeginsAndTheFirstLiftEnds) {
  gestures.down(1, {100, 100}, stage);
  gestures.down(2, {200, 100}, stage);
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& s : seen) {
    EXPECT_EQ(s.phase, rt::GesturePhase::Begin);
    EXPECT_EQ(s.x, 150);
    EXPECT_EQ(s.y, 100);
  }
  seen.clear();
  gestures.up(2, stage);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].phase, rt::GesturePhase::End);
  seen.clear();
  gestures.move(1, {0, 0}, stage);
  gestures.up(1, stage);
  EXPECT_TRUE(seen.empty());
}

TEST_F(Gestures, TurningSpreadingAndSlidingTheFingers) {
  struct Step {
    rt::Point first, second;  // the fingers' new places (from (100, 100) and (200, 100))
    const char* type;
    double rotation, scale, offsetX, offsetY;
  };
  const Step steps[] = {
      // the second finger goes round the first by a quarter turn, clockwise on screen; the
      // centre between them moves with it
      {{100, 100}, {100, 200}, rt::events::GESTURE_ROTATE, 90, 1, -50, 50},
      // and back
      {{100, 100}, {200, 100}, rt::events::GESTURE_ROTATE, -90, 1, 50, -50},
      // twice as far apart about the same centre
      {{50, 100}, {250, 100}, rt::events::GESTURE_ZOOM, 0, 2, 0, 0},
      // both fingers 10 right and 5 down
      {{60, 105}, {260, 105}, rt::events::GESTURE_PAN, 0, 1, 10, 5},
  };
  gestures.down(1, {100, 100}, stage);
  gestures.down(2, {200, 100}, stage);
  for (const auto& s : steps) {
    seen.clear();
    // Devices report the fingers one after the other: the steps' events add up.
    gestures.move(1, s.first, stage);
    gestures.move(2, s.second, stage);
    double rotation = 0, scale = 1, ox = 0, oy = 0;
    for (const auto& u : updates()) {
      rotation += u.rotation;
      scale *= u.scale;
      ox += u.offsetX;
      oy += u.offsetY;
    }
    EXPECT_NEAR(rotation, s.rotation, 1e-9) << s.type;
    EXPECT_NEAR(scale, s.scale, 1e-9) << s.type;
    EXPECT_NEAR(ox, s.offsetX, 1e-9) << s.type;
    EXPECT_NEAR(oy, s.offsetY, 1e-9) << s.type;
    ASSERT_FALSE(updates().empty()) << s.type;
    for (const auto& u : updates()) {
      // Each event carries its own quantity only.
      if (u.type != rt::events::GESTURE_ROTATE) {
        EXPECT_EQ(u.rotation, 0) << u.type;
      }
      if (u.type != rt::events::GESTURE_ZOOM) {
        EXPECT_EQ(u.scale, 1) << u.type;
      }
      if (u.type != rt::events::GESTURE_PAN) {
        EXPECT_EQ(u.offsetX, 0) << u.type;
      }
    }
  }
}

TEST_F(Gestures, TurnsAcrossTheHalfTurnGoTheShortWayRound) {
  auto at = [](double deg) {
    double r = deg * std::numbers::pi / 180;
    return rt::Point{100 * std::cos(r), 100 * std::sin(r)};
  };
  gestures.down(1, {0, 0}, stage);
  gestures.down(2, at(170), stage);
  seen.clear();
  gestures.move(2, at(-170), stage);
  double rotation = 0;
  for (const auto& u : updates()) rotation += u.rotation;
  EXPECT_NEAR(rotation, 20, 1e-9);
}

TEST_F(Gestures, AThirdFingerOnlyCountsOnceOneOfThePairLifts) {
  gestures.down(1, {100, 100}, stage);
  gestures.down(2, {200, 100}, stage);
  gestures.down(3, {300, 300}, stage);
  seen.clear();
  gestures.move(3, {400, 400}, stage);
  EXPECT_TRUE(seen.empty());
  gestures.up(3, stage);
  EXPECT_TRUE(seen.empty());
  gestures.down(3, {300, 100}, stage);
  gestures.up(1, stage);  // the pair ends; 2 and 3 begin a new one
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].phase, rt::GesturePhase::End);
  EXPECT_EQ(seen[3].phase, rt::GesturePhase::Begin);
  EXPECT_EQ(seen[3].x, 250);
}

TEST_F(Gestures, FingersOnOneSpotDoNotZoom) {
  gestures.down(1, {100, 100}, stage);
  gestures.down(2, {100, 100}, stage);
  seen.clear();
  gestures.move(2, {150, 100}, stage);
  for (const auto& u : updates()) EXPECT_EQ(u.scale, 1);
}

}  // namespace
}  // namespace host
