#pragma once
// The two steps of each destination row of an upright blit, on premultiplied ARGB pixels, a
// channel at a time in whole numbers: the two source lines a row samples mixed into one, then
// each destination pixel sampled from that line and laid over what is there. A vector path (one
// for each instruction set this processor has, chosen when first called) and a scalar one give
// the same pixels. Private to the renderer.
#include <cstddef>
#include <cstdint>

namespace rt::blit {

// mixed[i] = (line0[i] * top + line1[i] * bottom) / 256, a channel at a time, rounded down;
// top + bottom is at most 256.
void mixLines(const std::uint32_t* line0, const std::uint32_t* line1, std::uint32_t top, std::uint32_t bottom,
              std::uint32_t* mixed, std::size_t n);

// For each of n destination pixels: the source pixel (mixed[texel[i]] * first[i] +
// mixed[texel[i] + 1] * second[i]) / 256 (first + second at most 256), laid over out[i]
// source-over, saturating.
void sampleOver(const std::uint32_t* mixed, const std::int32_t* texel, const std::uint32_t* first,
                const std::uint32_t* second, std::uint32_t* out, std::size_t n);

// The same steps, one pixel at a time: the reference the vector path must match, and the whole
// blit where the vector path is built out.
namespace scalar {
void mixLines(const std::uint32_t* line0, const std::uint32_t* line1, std::uint32_t top, std::uint32_t bottom,
              std::uint32_t* mixed, std::size_t n);
void sampleOver(const std::uint32_t* mixed, const std::int32_t* texel, const std::uint32_t* first,
                const std::uint32_t* second, std::uint32_t* out, std::size_t n);
}  // namespace scalar

}  // namespace rt::blit
