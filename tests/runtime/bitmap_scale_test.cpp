// Scaled copies (album thumbnails) and rotated copies.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bitmap_fixtures.h"

namespace rt {
namespace {

using fixture::pixelsOf;

TEST(BitmapScale, FlatColoursStayFlatAndMarginsStayClear) {
  struct Case {
    int fromW, fromH, toW, toH;
  } cases[] = {{540, 720, 180, 240}, {768, 900, 153, 180}, {768, 904, 170, 200}, {7, 5, 29, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fromW << "x" << c.fromH << " -> " << c.toW << "x" << c.toH);
    // A half-transparent flat colour in the middle third, transparent margins around it.
    BitmapData src(c.fromW, c.fromH);
    Rect middle{c.fromW / 3.0, c.fromH / 3.0, c.fromW / 3.0, c.fromH / 3.0};
    src.fillRect(middle, 0x808A3E21u);
    auto scaled = src.scaledCopy(c.toW, c.toH);
    ASSERT_TRUE(scaled) << scaled.error();
    const BitmapData& out = *scaled.value();
    ASSERT_EQ(out.width(), c.toW);
    ASSERT_EQ(out.height(), c.toH);
    double sx = double(c.toW) / c.fromW, sy = double(c.toH) / c.fromH;
    // Output pixels whose whole filter footprint (up to one output pixel either side, or one
    // source pixel when enlarging) lies inside the flat area or inside the margin.
    double reachX = std::max(1.0, sx), reachY = std::max(1.0, sy);
    const std::uint32_t flat = src.pixels()[src.width() * (c.fromH / 2) + c.fromW / 2];
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) {
        double cx = x + 0.5, cy = y + 0.5;
        Rect m = {middle.x * sx, middle.y * sy, middle.width * sx, middle.height * sy};
        bool deepInside = cx - reachX >= m.x && cx + reachX <= m.right() && cy - reachY >= m.y &&
                          cy + reachY <= m.bottom();
        bool farOutside = cx + reachX <= m.x || cx - reachX >= m.right() || cy + reachY <= m.y ||
                          cy - reachY >= m.bottom();
        std::uint32_t p = out.pixels()[y * out.width() + x];
        if (deepInside) {
          ASSERT_EQ(p, flat) << x << "," << y;
        } else if (farOutside) {
          ASSERT_EQ(p, 0u) << x << "," << y;
        }
      }
  }
}

TEST(BitmapScale, EnlargingInterpolatesLinearlyAndEdgesRepeat) {
  // Two pixels, black and white (opaque), doubled: centres at 0.5 and 2.5 in output space.
  BitmapData src = fixture::rowOf({0xFF000000u, 0xFFFFFFFFu});
  auto out = src.scaledCopy(4, 1).value();
  // Output centres map to source 0-0.25 (edge, black), 0.25, 0.75, 1.25 (edge, white).
  EXPECT_EQ(pixelsOf(*out), (std::vector<std::uint32_t>{0xFF000000u, 0xFF404040u, 0xFFBFBFBFu, 0xFFFFFFFFu}));
}

TEST(BitmapScale, ShrinkingAveragesDetail) {
  // A one-pixel checkerboard at a fifth of its size is even grey, not a sample of black or white.
  BitmapData src(100, 100, true, 0xFF000000u);
  for (int y = 0; y < 100; ++y)
    for (int x = (y % 2); x < 100; x += 2) src.setPixel32(x, y, 0xFFFFFFFFu);
  auto out = src.scaledCopy(20, 20).value();
  for (int y = 1; y < 19; ++y)
    for (int x = 1; x < 19; ++x) {
      int grey = int(out->getPixel32(x, y) & 255);
      ASSERT_NEAR(grey, 128, 8) << x << "," << y;
    }
}

TEST(BitmapScale, RefusesSizesThatCannotBeMade) {
  BitmapData src(10, 10);
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {9000, 10}}) {
    auto r = src.scaledCopy(w, h);
    EXPECT_FALSE(r) << w << "x" << h;
  }
}

TEST(BitmapRotate, TurnsAboutTheCornerOverTheBackground) {
  BitmapData picture(4, 3, true, 0xFF8A3E21u);
  picture.setPixel32(3, 2, 0xFF00FF00u);
  picture.setPixel32(0, 0, 0x00000000u);
  // No turn: an exact copy, except that the clear pixel shows the background.
  auto same = picture.rotatedCopy(0, 0xFFFFFFFFu);
  std::vector<std::uint32_t> expected = pixelsOf(picture);
  expected[0] = 0xFFFFFFFFu;
  EXPECT_EQ(pixelsOf(*same), expected);
  // Half a turn about the top left corner carries everything out of the bounds.
  auto half = picture.rotatedCopy(std::numbers::pi, 0xFFFFFFFFu);
  EXPECT_EQ(pixelsOf(*half), std::vector<std::uint32_t>(12, 0xFFFFFFFFu));
  // A quarter turn clockwise puts the top row's far pixels below the corner, off the left edge:
  // pixel (x, y) goes to (-y, x), so nothing but the background stays visible either.
  BitmapData wide(6, 6, true, 0xFF8A3E21u);
  auto quarter = wide.rotatedCopy(std::numbers::pi / 2, 0x00000000u);
  EXPECT_EQ(quarter->getPixel32(3, 3), 0u);
  // A small turn keeps the area next to the corner and uncovers the top right.
  auto tilt = wide.rotatedCopy(0.2, 0x00000000u);
  EXPECT_EQ(tilt->getPixel32(1, 4), 0xFF8A3E21u);
  EXPECT_EQ(tilt->getPixel32(5, 0), 0u);
}

}  // namespace
}  // namespace rt
