/*
 * Tests the pixels of a source rectangle against a masked colour and writes one fixed colour into
 * this bitmap where the test holds. The public method rounds and clips the area, prepares both
 * colours and picks the comparison; the row loop then tests, writes and counts. Pixels are stored
 * premultiplied, so the test sees an unpremultiplied value while the writes stay premultiplied.
 */
#include <cmath>
#include <functional>

#include "runtime/bitmap_data.h"
#include "runtime/bitmap_pixel.h"

namespace rt {
namespace {

// The unpremultiplied value the test sees; opaque and clear pixels, most of any picture, need
// no division.
std::uint32_t visible(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  return a == 255 || a == 0 ? p : BitmapData::unpremultiply(p);
}

// c is relative to the copied rectangle, so the same v and i address the source from s and the
// target from dx, dy.
template <class Compare>
int thresholdRows(const BitmapData& source, pixel::Area s, BitmapData& dest, int dx, int dy,
                  pixel::Area c, Compare compare, std::uint32_t target, std::uint32_t mask,
                  std::uint32_t fill, bool copySource) {
  int count = 0;
  for (int v = c.y; v < c.y + c.height; ++v) {
    const std::uint32_t* src = source.pixels() + std::size_t(s.y + v) * source.width() + s.x + c.x;
    std::uint32_t* dst = dest.pixels() + std::size_t(dy + v) * dest.width() + dx + c.x;
    for (int i = 0; i < c.width; ++i) {
      // Whole masked words compare as unsigned numbers: with mask 0x0000FF00, pixel 0xFF20A040
      // becomes 0xA000, which is greater than a target of 0x8000.
      if (compare(visible(src[i]) & mask, target)) {
        dst[i] = fill;
        ++count;
      } else if (copySource) {
        dst[i] = dest.transparent() ? src[i] : pixel::opaque(src[i]);
      }
    }
  }
  return count;
}

}  // namespace

int BitmapData::threshold(const BitmapData& source, const Rect& sourceRect, Point destPoint,
                          ThresholdOp op, std::uint32_t thresholdArgb, std::uint32_t color,
                          std::uint32_t mask, bool copySource) {
  pixel::Area s = pixel::areaOf(sourceRect);
  int dx = int(std::lround(destPoint.x)), dy = int(std::lround(destPoint.y));
  // In place, each pixel is read just before it is written; shifted, a snapshot keeps the
  // source intact.
  if (&source == this && (dx != s.x || dy != s.y)) {
    BitmapData snapshot(*this);
    // The snapshot is another object, so the nested call skips this branch.
    return threshold(snapshot, sourceRect, destPoint, op, thresholdArgb, color, mask, copySource);
  }
  pixel::Area c = pixel::cut(s.width, s.height, {{&source, s.x, s.y}, {this, dx, dy}});
  if (c.empty()) return 0;

  std::uint32_t target = thresholdArgb & mask;
  // An opaque bitmap needs full alpha set before premultiplying; 0x00336699 would otherwise lose
  // its colour to its zero alpha.
  std::uint32_t fill = premultiply(transparent_ ? color : color | 0xFF000000u);
  auto run = [&](auto compare) {
    return thresholdRows(source, s, *this, dx, dy, c, compare, target, mask, fill, copySource);
  };
  switch (op) {
    case ThresholdOp::Less: return run(std::less<std::uint32_t>());
    case ThresholdOp::LessEqual: return run(std::less_equal<std::uint32_t>());
    case ThresholdOp::Greater: return run(std::greater<std::uint32_t>());
    case ThresholdOp::GreaterEqual: return run(std::greater_equal<std::uint32_t>());
    case ThresholdOp::Equal: return run(std::equal_to<std::uint32_t>());
    case ThresholdOp::NotEqual: return run(std::not_equal_to<std::uint32_t>());
  }
  return 0;
}

}  // namespace rt
