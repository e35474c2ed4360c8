// The stage fitted into windows of any shape, and window points mapped back onto it.
#include <gtest/gtest.h>

#include "host/letterbox.h"

namespace host {
namespace {

TEST(Letterbox, FitsAndCentresTheStage) {
  struct Case {
    int w, h;
    Letterbox expected;
  };
  const Case cases[] = {
      {768, 1024, {0, 0, 1}},
      {1536, 2048, {0, 0, 2}},       // a high-DPI output of the same window
      {1536, 1024, {384, 0, 1}},     // wide: bars left and right
      {768, 2048, {0, 512, 1}},      // tall: bars above and below
      {384, 1024, {0, 256, 0.5}},
      {0, 1024, {0, 0, 1}},          // a window with no area yet
  };
  for (const auto& c : cases) {
    Letterbox box = Letterbox::fit(c.w, c.h, 768, 1024);
    EXPECT_DOUBLE_EQ(box.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(box.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(box.scale, c.expected.scale) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, MapsOutputPixelsOntoTheStage) {
  Letterbox box = Letterbox::fit(1536, 1024, 768, 1024);
  EXPECT_EQ(box.toStage({384, 0}), (rt::Point{0, 0}));
  EXPECT_EQ(box.toStage({768, 512}), (rt::Point{384, 512}));
  EXPECT_EQ(box.toStage({100, 10}), (rt::Point{-284, 10}));  // on the bar: off the stage
  Letterbox half = Letterbox::fit(384, 1024, 768, 1024);
  EXPECT_EQ(half.toStage({192, 256 + 256}), (rt::Point{384, 512}));
}

}  // namespace
}  // namespace host
