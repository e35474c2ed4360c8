// The inner bevel and its box blur: properties of the result rather than exact pixels, since
// the look is ours to choose within them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bitmap_fixtures.h"
#include "runtime/bevel_filter.h"
#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/blur.h"
#include "runtime/renderer.h"

namespace rt {
namespace {

TEST(BoxBlur, SpreadsAnImpulseOverItsWidthAndKeepsItsSum) {
  struct Case {
    double width;
    int passes;
    std::vector<float> expected;  // centred on the impulse
  } cases[] = {
      {3, 1, {0, 1 / 3.f, 1 / 3.f, 1 / 3.f, 0}},
      {4, 1, {0.125f, 0.25f, 0.25f, 0.25f, 0.125f}},  // even widths weight the ends by half
      {3, 2, {1 / 9.f, 2 / 9.f, 3 / 9.f, 2 / 9.f, 1 / 9.f}},
      {1, 1, {0, 0, 1, 0, 0}},  // a box of one pixel changes nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x" << c.passes);
    Plane across(9, 1), down(1, 9);
    across.at(4, 0) = 1;
    down.at(0, 4) = 1;
    boxBlur(across, c.width, 0, c.passes);
    boxBlur(down, 0, c.width, c.passes);
    float sum = 0;
    for (int i = 0; i < 9; ++i) {
      float want = i >= 2 && i <= 6 ? c.expected[std::size_t(i - 2)] : 0.0f;
      EXPECT_NEAR(across.at(i, 0), want, 1e-6) << i;
      EXPECT_NEAR(down.at(0, i), want, 1e-6) << i;
      sum += across.at(i, 0);
    }
    EXPECT_NEAR(sum, 1, 1e-6);
  }
}

constexpr std::uint32_t SHAPE = 0xFFB05020u;

// A 60 x 60 opaque square in the middle of a clear 100 x 100 bitmap.
BitmapData square() {
  BitmapData b(100, 100);
  b.fillRect({20, 20, 60, 60}, SHAPE);
  return b;
}

BevelFilter bevel(double angle, double blur, bool knockout) {
  return BevelFilter(6, angle, 0xFFFFFF, 0.5, 0x000000, 0.5, blur, blur, 1, 1, knockout);
}

BitmapData filtered(const BitmapData& src, const BevelFilter& f) {
  BitmapData out(src.width(), src.height());
  out.applyFilter(src, src.rect(), {0, 0}, f);
  return out;
}

TEST(BevelFilter, KnockoutLeavesOnlyHighlightAndShadowInsideTheShape) {
  BitmapData out = filtered(square(), bevel(45, 8, true));
  int highlight = 0, shadow = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      std::uint32_t p = out.getPixel32(x, y);
      bool inside = x >= 20 && x < 80 && y >= 20 && y < 80;
      if (!inside) {
        ASSERT_EQ(p, 0u) << x << "," << y;
      }
      if (p == 0) continue;
      ASSERT_TRUE((p & 0xFFFFFF) == 0xFFFFFF || (p & 0xFFFFFF) == 0) << std::hex << p << " at " << x << "," << y;
      ASSERT_LE(p >> 24, 128u);  // never more than the colours' own alpha
      ((p & 0xFFFFFF) ? highlight : shadow)++;
    }
  EXPECT_GT(highlight, 100);
  EXPECT_GT(shadow, 100);
  // The flat middle has no slope, so nothing of the bevel.
  EXPECT_EQ(out.getPixel32(50, 50), 0u);
}

TEST(BevelFilter, WithoutKnockoutTheShapeStaysUnderTheBevel) {
  BitmapData src = square();
  BitmapData out = filtered(src, bevel(45, 8, false));
  EXPECT_EQ(out.getPixel32(50, 50), SHAPE);   // the flat middle is the shape itself
  EXPECT_EQ(out.getPixel32(10, 10), 0u);      // an inner bevel adds nothing outside
  EXPECT_EQ(out.getPixel32(21, 50) >> 24, 255u);
  // The lit edge is lighter than the shape, the far edge darker.
  auto lum = [](std::uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); };
  EXPECT_GT(lum(out.getPixel32(21, 50)), lum(SHAPE));
  EXPECT_LT(lum(out.getPixel32(78, 50)), lum(SHAPE));
}

TEST(BevelFilter, TheHighlightFallsOnTheSideTheAngleLights) {
  for (double angle : {0.0, 45.0, 90.0, 135.0, 180.0, 270.0, 315.0}) {
    SCOPED_TRACE(angle);
    BitmapData out = filtered(square(), bevel(angle, 8, true));
    // Centres of the highlight and of the shadow, weighted by their alpha, from the middle.
    double hx = 0, hy = 0, hw = 0, sx = 0, sy = 0, sw = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        std::uint32_t p = out.getPixel32(x, y);
        double a = p >> 24;
        if ((p & 0xFFFFFF) == 0xFFFFFF)
          hx += a * (x - 49.5), hy += a * (y - 49.5), hw += a;
        else
          sx += a * (x - 49.5), sy += a * (y - 49.5), sw += a;
      }
    ASSERT_GT(hw, 0);
    ASSERT_GT(sw, 0);
    double rad = angle * std::numbers::pi / 180, dx = std::cos(rad), dy = std::sin(rad);
    // The shadow lies along the angle, the highlight against it.
    EXPECT_LT((hx * dx + hy * dy) / hw, -5);
    EXPECT_GT((sx * dx + sy * dy) / sw, 5);
  }
}

TEST(BevelFilter, ALargerBlurSpreadsTheBevelFurtherIn) {
  int previous = 0;
  for (double blur : {2.0, 6.0, 8.0, 20.0}) {
    SCOPED_TRACE(blur);
    BitmapData out = filtered(square(), bevel(0, blur, true));
    // How far in from the lit left edge the highlight reaches along the middle row.
    int reach = 0;
    for (int x = 20; x < 50; ++x)
      if (out.getPixel32(x, 50) >> 24 > 2) reach = x - 20 + 1;
    EXPECT_GT(reach, previous);
    previous = reach;
  }
}

TEST(BevelFilter, AbsurdParametersStayCheapAndSafe) {
  const double nan = std::nan("");
  const BevelFilter cases[] = {
      BevelFilter(1e12, 45, 0xFFFFFF, 0.5, 0, 0.5, 8, 8, 1, 1, true),
      BevelFilter(6, nan, 0xFFFFFF, 0.5, 0, 0.5, 1e9, -4, 1, 1000, true),
      BevelFilter(6, 45, 0xFFFFFF, nan, 0, 2.5, nan, 8, nan, -3, false),
  };
  BitmapData src = square();
  for (const auto& f : cases) {
    BitmapData out = filtered(src, f);
    EXPECT_EQ(out.getPixel32(5, 5), 0u);  // outside the shape stays clear
    std::uint32_t middle = out.getPixel32(50, 50);
    EXPECT_TRUE(middle == 0 || middle == SHAPE || (middle & 0xFFFFFF) == 0xFFFFFF || (middle & 0xFFFFFF) == 0)
        << std::hex << middle;
  }
}

TEST(BevelFilter, InPlaceShiftedAndRenderedResultsAgree) {
  BitmapData src = square();
  BevelFilter f = bevel(45, 8, true);
  BitmapData expected = filtered(src, f);

  BitmapData inPlace = src;
  inPlace.applyFilter(inPlace, inPlace.rect(), {0, 0}, f);
  EXPECT_EQ(fixture::pixelsOf(inPlace), fixture::pixelsOf(expected));

  // Part of the source, written elsewhere: the same pixels, shifted.
  BitmapData shifted(100, 100);
  shifted.applyFilter(src, {10, 10, 80, 80}, {0, 0}, f);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_EQ(shifted.getPixel32(x, y), expected.getPixel32(x + 10, y + 10)) << x << "," << y;

  // A display object with the filter in its filters list, drawn by the renderer.
  Sprite holder;
  auto shown = std::make_shared<Bitmap>(std::make_shared<BitmapData>(src));
  shown->setFilters({std::make_shared<BevelFilter>(f)});
  holder.addChild(shown);
  BitmapData rendered(100, 100);
  rendered.draw(holder);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(rendered.getPixel32(x, y), expected.getPixel32(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace rt
