#pragma once
// Whole-number channel arithmetic of the blit on packed ARGB pixels, two channels at a time: red
// and blue (or alpha and green) sit 16 bits apart, and a channel (at most 255) times a weight of
// at most 256 fits its 16 bits, so neither spills into the other. Private to the blit.
#include <cstdint>

namespace rt::blit {

inline constexpr std::uint32_t EVEN_CHANNELS = 0x00FF00FFu;

// (a * wa + b * wb) / 256 a channel at a time, rounded down; wa + wb at most 256.
inline std::uint32_t weighTwo(std::uint32_t a, std::uint32_t wa, std::uint32_t b, std::uint32_t wb) {
  std::uint32_t rb = ((a & EVEN_CHANNELS) * wa + (b & EVEN_CHANNELS) * wb) >> 8;
  std::uint32_t ag = ((a >> 8) & EVEN_CHANNELS) * wa + ((b >> 8) & EVEN_CHANNELS) * wb;
  return (rb & EVEN_CHANNELS) | (ag & ~EVEN_CHANNELS);
}

inline std::uint32_t weighOne(std::uint32_t a, std::uint32_t w) { return weighTwo(a, w, 0, 0); }

// What source-over keeps of the destination under a premultiplied source, out of 256: 256 minus
// the source's alpha, one less again from an alpha of 128 up, so that an opaque source keeps
// nothing.
inline std::uint32_t keepOf(std::uint32_t src) {
  std::uint32_t alpha = src >> 24;
  return 256 - alpha - (alpha >> 7);
}

// a + b a channel at a time, at most 255 (rounding could otherwise carry into the next channel):
// a pair's sums have 16 bits each, and a sum past 255 sets its 9th bit, which becomes a full 255.
inline std::uint32_t saturatePair(std::uint32_t sums) {
  std::uint32_t over = (sums >> 8) & 0x00010001u;
  return (sums | ((over << 8) - over)) & EVEN_CHANNELS;
}

inline std::uint32_t addSaturated(std::uint32_t a, std::uint32_t b) {
  std::uint32_t rb = saturatePair((a & EVEN_CHANNELS) + (b & EVEN_CHANNELS));
  std::uint32_t ag = saturatePair(((a >> 8) & EVEN_CHANNELS) + ((b >> 8) & EVEN_CHANNELS));
  return rb | ag << 8;
}

}  // namespace rt::blit
