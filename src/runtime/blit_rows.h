#pragma once
// The rows of an upright blit, on premultiplied ARGB pixels, a channel at a time in whole numbers:
// each destination pixel sampled from two neighbouring texels of the two source lines its row
// lies between, and laid over what is there. A vector path (one for each
// instruction set this processor has, chosen when first called) and a scalar one give the same
// pixels. Private to the renderer.
#include <cstddef>
#include <cstdint>

namespace rt::blit {

// One destination row: its texels are mixed[i] = (line0[i] * top + line1[i] * bottom) / 256 a
// channel at a time, rounded down (top + bottom at most 256); it is written at out.
struct Row {
  const std::uint32_t* line0;
  const std::uint32_t* line1;
  std::uint32_t top, bottom;
  std::uint32_t* out;
};

// What every row samples: for destination pixel i, the source pixel (mixed[texel[i]] * first[i] +
// mixed[texel[i] + 1] * second[i]) / 256 (first + second at most 256), laid over out[i]
// source-over, saturating. The texels rise (or stay) from one column to the next; the three
// tables go on to a multiple of COLUMN_PADDING, the rest weighing nothing, so that vectors read
// them whole.
inline constexpr std::size_t COLUMN_PADDING = 8;
struct Columns {
  const std::int32_t* texel;
  const std::uint32_t* first;
  const std::uint32_t* second;
  std::size_t count;
};

void blitRows(const Row* rows, std::size_t count, const Columns& cols);

// The same, one pixel at a time: the reference the vector path must match, and the whole blit
// where the vector path is built out.
namespace scalar {
void blitRows(const Row* rows, std::size_t count, const Columns& cols);
}  // namespace scalar

}  // namespace rt::blit
