// The turning handles of placed items: the scale by the finger's distance from the item's origin,
// within its bounds, and the turn that keeps the handle in line with the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "case_name.h"
#include "games/common/TurnHandles.h"
#include "runtime/container.h"

namespace {

// With these bounds the scale stops shrinking at 0.3 * 225 = 67.5 from the origin and stops
// growing at 225.
constexpr TurnHandles HANDLES{.reach = 225, .minScale = 0.3};

struct Reach {
  const char* name;
  double distance;
  double scale;
};

class TurnHandlesScaleTest : public ::testing::TestWithParam<Reach> {};

TEST_P(TurnHandlesScaleTest, TheScaleFollowsTheFingersDistanceWithinItsBounds) {
  const Reach c = GetParam();
  for (double corner : TurnHandles::CORNERS) {
    // The finger lies 20 degrees off the corner's own direction, so the scale is shown to depend
    // on the distance alone and not on how well the finger lines up with the handle.
    const double a = (corner + 20) * std::numbers::pi / 180;
    const auto pose = HANDLES.follow({100, 50}, {100 + c.distance * std::cos(a), 50 + c.distance * std::sin(a)}, corner);
    EXPECT_NEAR(pose.scale, c.scale, 1e-9) << c.name << " at corner " << corner;
  }
}

// Half way lies between the two bounds: (67.5 + 225) / 2 = 146.25, and 146.25 / 225 = 0.65.
INSTANTIATE_TEST_SUITE_P(Distances, TurnHandlesScaleTest,
                         ::testing::Values(Reach{"on the origin: the smallest", 0, 0.3},
                                           Reach{"nearer than the smallest's distance", 40, 0.3},
                                           Reach{"at the smallest's distance", 67.5, 0.3},
                                           Reach{"half way", 146.25, 0.65},
                                           Reach{"at the reach: its own size", 225, 1},
                                           Reach{"beyond the reach: never larger", 600, 1}),
                         testnames::ByName());

TEST(TurnHandlesTest, EachHandleStaysInLineWithTheFingerAndScaleIsDistanceOverReach) {
  rt::Sprite item;
  item.setPosition(300, 200);
  const rt::Point finger{300 + 120, 200 - 90};  // up and to the right, 150 away
  // y grows downwards, so a finger above the item gives a negative angle, here about -36.87
  // degrees.
  const double fingerAngle = std::atan2(-90.0, 120.0) * 180 / std::numbers::pi;
  // The same item goes through all corners without a reset, so each result must come from the
  // finger and the corner, not from the turn or scale left by the one before.
  for (double corner : TurnHandles::CORNERS) {
    HANDLES.turn(item, finger, corner);
    EXPECT_NEAR(item.rotation() + corner, fingerAngle, 1e-9) << "corner " << corner;
    EXPECT_DOUBLE_EQ(item.scaleX(), item.scaleY());
    EXPECT_NEAR(item.scaleX(), 150.0 / 225, 1e-9) << "the handle of a guide scaled with it lies at the finger";
  }
  HANDLES.turn(item, finger, TurnHandles::CORNERS[0]);
  // About -36.87 + 135 = 98.13 degrees, which the check above allows only for a corner at -135.
  EXPECT_NEAR(item.rotation(), fingerAngle + 135, 1e-9) << "the top left handle: the finger's angle + 135";
}

}  // namespace
