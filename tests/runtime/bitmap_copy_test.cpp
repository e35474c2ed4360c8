// fillRect and copyPixels, pixel for pixel: plain copies, source-over merges, copies through an
// alpha bitmap (the brush stamp and the masked colour fill of the games), clipping and overlap.
#include <gtest/gtest.h>

#include "bitmap_fixtures.h"

namespace rt {
namespace {

using fixture::pixelsOf;
using fixture::rowOf;

constexpr std::uint32_t RED = 0xFFFF0000u, HALF_RED = 0x80FF0000u, BLUE = 0xFF0000FFu,
                        GREEN = 0xFF00FF00u, CLEAR = 0;

TEST(BitmapFill, FillsRoundedRectClippedToTheBitmap) {
  BitmapData b(4, 3);
  b.fillRect({-2, 0.6, 4.4, 10}, HALF_RED);  // rounds to x -2..2, y 1..3
  EXPECT_EQ(pixelsOf(b), (std::vector<std::uint32_t>{CLEAR, CLEAR, CLEAR, CLEAR, HALF_RED, HALF_RED,
                                                     CLEAR, CLEAR, HALF_RED, HALF_RED, CLEAR, CLEAR}));
  BitmapData opaque(2, 1, false);
  opaque.fillRect(opaque.rect(), HALF_RED);  // an opaque bitmap takes the colour at full alpha
  EXPECT_EQ(opaque.getPixel32(1, 0), RED);
}

struct CopyCase {
  const char* name;
  std::vector<std::uint32_t> source, dest, alpha;  // alpha empty: no alpha bitmap
  Rect sourceRect;
  Point destPoint, alphaPoint;
  bool merge;
  std::vector<std::uint32_t> expected;
};

TEST(BitmapCopy, CopiesMergesAndMasksExactly) {
  const std::vector<std::uint32_t> src{RED, HALF_RED, CLEAR};
  const std::vector<std::uint32_t> blue(3, BLUE);
  const CopyCase cases[] = {
      {"replace, clear included", src, blue, {}, {0, 0, 3, 1}, {0, 0}, {}, false, src},
      // Half red over blue: red 255 * 128/255 = 128, blue 255 * 127/255 = 127.
      {"merge", src, blue, {}, {0, 0, 3, 1}, {0, 0}, {}, true, {RED, 0xFF80007Fu, BLUE}},
      {"through alpha, replace", src, blue, {0xFF000000u, 0x80000000u, 0xFF000000u}, {0, 0, 3, 1}, {0, 0}, {},
       false, {RED, 0x40FF0000u, CLEAR}},
      {"through alpha, merge", {RED, RED, RED}, blue, {0x00000000u, 0x80000000u, 0xFF000000u}, {0, 0, 3, 1},
       {0, 0}, {}, true, {BLUE, 0xFF80007Fu, RED}},
      {"alpha point shifts the mask", {RED, RED, RED}, blue, {0xFF000000u, 0, 0xFF000000u, 0}, {0, 0, 3, 1},
       {0, 0}, {1, 0}, true, {BLUE, RED, BLUE}},
      {"mask shorter than the area", {RED, RED, RED}, blue, {0xFF000000u, 0xFF000000u}, {0, 0, 3, 1}, {0, 0},
       {}, false, {RED, RED, BLUE}},
      {"destination left of the bitmap", {RED, GREEN, HALF_RED}, blue, {}, {0, 0, 3, 1}, {-1, 0}, {}, false,
       {GREEN, HALF_RED, BLUE}},
      {"destination past the right edge", {RED, GREEN, HALF_RED}, blue, {}, {0, 0, 3, 1}, {2, 0}, {}, false,
       {BLUE, BLUE, RED}},
      {"source rect beyond the source", {RED, GREEN, HALF_RED}, blue, {}, {1, 0, 5, 1}, {0, 0}, {}, false,
       {GREEN, HALF_RED, BLUE}},
      {"fractional rect and point round", {RED, GREEN, HALF_RED}, blue, {}, {0.6, 0, 1.2, 1}, {1.5, 0.4}, {},
       false, {BLUE, BLUE, GREEN}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapData source = rowOf(c.source), dest = rowOf(c.dest);
    BitmapData alpha = rowOf(c.alpha);
    dest.copyPixels(source, c.sourceRect, c.destPoint, c.alpha.empty() ? nullptr : &alpha, c.alphaPoint,
                    c.merge);
    EXPECT_EQ(pixelsOf(dest), c.expected);
  }
}

TEST(BitmapCopy, OpaqueDestinationKeepsFullAlpha) {
  BitmapData dest(2, 1, false, BLUE);
  BitmapData source = rowOf({HALF_RED, 0x40000000u});
  dest.copyPixels(source, source.rect(), {0, 0});
  EXPECT_EQ(pixelsOf(dest), (std::vector<std::uint32_t>{RED, 0xFF000000u}));
  dest.fillRect(dest.rect(), BLUE);
  dest.copyPixels(source, source.rect(), {0, 0}, nullptr, {}, true);
  EXPECT_EQ(pixelsOf(dest), (std::vector<std::uint32_t>{0xFF80007Fu, 0xFF0000BFu}));
}

TEST(BitmapCopy, OverlappingCopyWithinOneBitmapReadsTheOriginal) {
  BitmapData b = rowOf({RED, GREEN, BLUE, HALF_RED, CLEAR});
  b.copyPixels(b, {0, 0, 4, 1}, {1, 0});
  EXPECT_EQ(pixelsOf(b), (std::vector<std::uint32_t>{RED, RED, GREEN, BLUE, HALF_RED}));
  // The same bitmap as its own mask: alpha read before the copy changes it.
  BitmapData m = rowOf({RED, CLEAR, RED});
  m.copyPixels(m, {0, 0, 2, 1}, {1, 0}, &m, {0, 0});
  EXPECT_EQ(pixelsOf(m), (std::vector<std::uint32_t>{RED, RED, CLEAR}));
}

TEST(BitmapCopy, MaskAndDestinationShareCoordinatesInBothAxes) {
  // A 2 x 2 brush stamped at (1, 1) through a mask of the canvas's size that is clear at (2, 2).
  BitmapData brush(2, 2, true, RED), canvas(3, 3), mask(3, 3, true, 0xFF000000u);
  mask.setPixel32(2, 2, CLEAR);
  canvas.copyPixels(brush, brush.rect(), {1, 1}, &mask, {1, 1}, true);
  EXPECT_EQ(pixelsOf(canvas), (std::vector<std::uint32_t>{CLEAR, CLEAR, CLEAR, CLEAR, RED, RED, CLEAR, RED, CLEAR}));
}

TEST(BitmapData, DisposeLetsGoOfThePixels) {
  auto b = std::make_shared<BitmapData>(8, 8, true, RED);
  auto shown = b;  // another holder, as a display would be
  b->dispose();
  EXPECT_EQ(shown->width(), 0);
  EXPECT_EQ(shown->getPixel32(0, 0), 0u);
  shown->fillRect({0, 0, 8, 8}, BLUE);  // nothing to do, nothing to break
  BitmapData other(2, 2, true, BLUE);
  other.copyPixels(*shown, {0, 0, 8, 8}, {0, 0});
  EXPECT_EQ(other.getPixel32(1, 1), BLUE);
}

}  // namespace
}  // namespace rt
