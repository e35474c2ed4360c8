// floodFill and threshold: exact regions and counts, including the outline-to-shape step of the
// shape drawing game (border, flood from the corner, threshold of everything not flooded).
#include <gtest/gtest.h>

#include "bitmap_fixtures.h"

namespace rt {
namespace {

using fixture::pictureOf;
using fixture::rowsOf;

const std::vector<std::pair<char, std::uint32_t>> kLegend{
    {'.', 0x00000000u}, {'#', 0xFF000000u}, {'o', 0xFFFFFFFFu}, {'h', 0x80000000u}, {'s', 0xFF3366CCu}};

struct FloodCase {
  const char* name;
  std::vector<std::string> before;
  int x, y;
  std::uint32_t colour;
  std::vector<std::string> after;
};

TEST(BitmapFlood, FillsExactlyTheEdgeConnectedRegion) {
  const FloodCase cases[] = {
      {"closed ring touching the border keeps its inside",
       {"#####", "#...#", "#...#", "#####", "....."}, 4, 4, 0xFFFFFFFFu,
       {"#####", "#...#", "#...#", "#####", "ooooo"}},
      {"a corner-only gap does not leak",
       {"..#..", ".#.#.", "#...#", ".#.#.", "..#.."}, 2, 2, 0xFFFFFFFFu,
       {"..#..", ".#o#.", "#ooo#", ".#o#.", "..#.."}},
      {"a one-pixel gap does leak",
       {"#####", "#...#", "#....", "#####"}, 1, 1, 0xFFFFFFFFu,
       {"#####", "#ooo#", "#oooo", "#####"}},
      {"runs above and below reached around obstacles",
       {"....", ".##.", "...#", "#..."}, 0, 0, 0xFFFFFFFFu,
       {"oooo", "o##o", "ooo#", "#ooo"}},
      {"only exactly the start value, not a near one",
       {"hhh", "h#h", "hh."}, 0, 0, 0xFFFFFFFFu, {"ooo", "o#o", "oo."}},
      {"start outside the bitmap changes nothing", {"..", ".."}, 2, 0, 0xFFFFFFFFu, {"..", ".."}},
      {"filling with the start's own colour changes nothing", {"#.", ".#"}, 1, 0, 0x00000000u, {"#.", ".#"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapData b = pictureOf(c.before, kLegend);
    b.floodFill(c.x, c.y, c.colour);
    EXPECT_EQ(rowsOf(b, kLegend), c.after);
  }
}

TEST(BitmapFlood, ServesLargeWindingRegionsWithoutRecursion) {
  // A comb of walls with alternating gaps makes one corridor of 2000 turns through a 2000 x 2000
  // bitmap: every pixel of it is reached from one corner.
  const int n = 2000;
  BitmapData b(n, n);
  int walls = 0;
  for (int x = 1; x < n; x += 2, ++walls)
    b.fillRect({double(x), walls % 2 ? 1.0 : 0.0, 1, double(n - 1)}, 0xFF000000u);
  b.floodFill(0, 0, 0xFFFFFFFFu);
  long open = 0, filled = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      std::uint32_t p = b.getPixel32(x, y);
      open += p != 0xFF000000u;
      filled += p == 0xFFFFFFFFu;
    }
  EXPECT_EQ(filled, open);
  EXPECT_EQ(b.getPixel32(n - 2, n / 2), 0xFFFFFFFFu);  // the far end of the corridor
}

struct ThresholdCase {
  ThresholdOp op;
  std::uint32_t threshold, mask;
  int count;
};

TEST(BitmapThreshold, EachOperationCountsWhatItSets) {
  // Unpremultiplied values as the test sees them: 0x00000000, 0x80FF0000, 0xFF00FF00, 0xFFFF0000.
  BitmapData source = fixture::rowOf({0x00000000u, 0x80FF0000u, 0xFF00FF00u, 0xFFFF0000u});
  const ThresholdCase cases[] = {
      {ThresholdOp::Less, 0xFF00FF00u, 0xFFFFFFFFu, 2},
      {ThresholdOp::LessEqual, 0xFF00FF00u, 0xFFFFFFFFu, 3},
      {ThresholdOp::Greater, 0xFF00FF00u, 0xFFFFFFFFu, 1},
      {ThresholdOp::GreaterEqual, 0xFF00FF00u, 0xFFFFFFFFu, 2},
      {ThresholdOp::Equal, 0xFF00FF00u, 0xFFFFFFFFu, 1},
      {ThresholdOp::NotEqual, 0x00000000u, 0xFFFFFFFFu, 3},
      // Masks pick channels: red present whatever the alpha; alpha at least half.
      {ThresholdOp::Equal, 0x00FF0000u, 0x00FF0000u, 2},
      {ThresholdOp::GreaterEqual, 0x80000000u, 0xFF000000u, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.op) << " " << std::hex << c.threshold << " " << c.mask);
    BitmapData dest(4, 1, true, 0xFF123456u);
    int n = dest.threshold(source, source.rect(), {0, 0}, c.op, c.threshold, 0xFFFFFFFFu, c.mask);
    EXPECT_EQ(n, c.count);
    int white = 0, untouched = 0;
    for (int x = 0; x < 4; ++x) {
      white += dest.getPixel32(x, 0) == 0xFFFFFFFFu;
      untouched += dest.getPixel32(x, 0) == 0xFF123456u;
    }
    EXPECT_EQ(white, c.count);
    EXPECT_EQ(untouched, 4 - c.count);  // without copySource the rest stays
  }
}

TEST(BitmapThreshold, CopySourceAndOffsetDestination) {
  BitmapData source = fixture::rowOf({0xFF00FF00u, 0x80FF0000u, 0xFF0000FFu});
  BitmapData dest(3, 1, true, 0xFF123456u);
  // Shifted one to the right: the last source pixel falls outside and is neither set nor counted.
  int n = dest.threshold(source, source.rect(), {1, 0}, ThresholdOp::Equal, 0xFF00FF00u, 0xFFFFFFFFu,
                         0xFFFFFFFFu, true);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(fixture::pixelsOf(dest), (std::vector<std::uint32_t>{0xFF123456u, 0xFFFFFFFFu, 0x80FF0000u}));

  BitmapData opaque(2, 1, false, 0xFF000000u);
  opaque.threshold(source, source.rect(), {0, 0}, ThresholdOp::Equal, 0, 0, 0xFFFFFFFFu, true);
  EXPECT_EQ(opaque.getPixel32(1, 0), 0xFFFF0000u);  // copied in at full alpha
}

TEST(BitmapThreshold, OutlineBecomesAFilledShapeWithItsArea) {
  // A 6 x 5 shape whose outline runs along the left and top edges; the work bitmap is one pixel
  // larger on every side, so the flood from its corner reaches all of the outside.
  const std::vector<std::string> outline{"######", "#...#.", "#...#.", "#####.", "......"};
  BitmapData shape = pictureOf(outline, kLegend);
  BitmapData work(shape.width() + 2, shape.height() + 2);
  work.copyPixels(shape, shape.rect(), {1, 1});
  work.floodFill(0, 0, 0xFFFFFFFFu);
  int area = shape.threshold(work, work.rect(), {-1, -1}, ThresholdOp::NotEqual, 0xFFFFFFFFu, 0xFF3366CCu);
  EXPECT_EQ(area, 5 * 4 + 1);  // the ring with its inside, and the stray pixel at the top right
  EXPECT_EQ(rowsOf(shape, kLegend),
            (std::vector<std::string>{"ssssss", "sssss.", "sssss.", "sssss.", "......"}));
}

}  // namespace
}  // namespace rt
