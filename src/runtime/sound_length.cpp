/*
 * Works out a sound's playing time from container headers alone. The first four bytes choose a
 * parser: one steps through RIFF chunks, the other through Ogg pages. Both read numbers with a
 * little-endian helper that checks no bounds, so each parser tests the remaining size before it
 * reads a field.
 */
#include "runtime/sound_length.h"

#include <algorithm>
#include <cstdint>

namespace rt {
namespace {

// Builds the number from the last byte down: 44 AC 00 00 gives 0xAC44, which is 44100. The
// unsigned cast keeps a negative char from spreading its sign into the higher bits.
std::uint64_t littleEndian(std::string_view b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + i]);
  return v;
}

Result<double> wavLength(std::string_view b) {
  if (b.size() < 12 || b.substr(8, 4) != "WAVE") return Result<double>::failure("not a WAV file");
  std::uint64_t rate = 0, blockAlign = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    std::string_view id = b.substr(at, 4);
    std::uint64_t size = littleEndian(b, at + 4, 4);
    std::size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) return Result<double>::failure("short WAV format chunk");
      std::uint64_t format = littleEndian(b, body, 2);
      if (format != 1 && format != 3 && format != 0xFFFE)
        return Result<double>::failure("WAV encoding " + std::to_string(format) + " is not PCM");
      rate = littleEndian(b, body + 4, 4);
      blockAlign = littleEndian(b, body + 12, 2);
      if (rate == 0 || blockAlign == 0) return Result<double>::failure("WAV format without a rate");
    } else if (id == "data") {
      // Also keeps the division below from a zero blockAlign, since both values are set by the
      // same chunk.
      if (rate == 0) return Result<double>::failure("WAV data before its format");
      // A file cut short still plays what it holds.
      std::uint64_t held = std::min<std::uint64_t>(size, b.size() - body);
      // Counts whole frames only: 176402 bytes at 4 per frame give 44100, which at 44100 Hz is
      // 1000 ms.
      return double(held / blockAlign) * 1000.0 / double(rate);
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return Result<double>::failure("WAV file without data");
}

// Walks every page, so that a file cut short or not Ogg throughout is refused; the length is the
// last page's granule position (the number of samples) over the rate of the Vorbis header.
Result<double> oggLength(std::string_view b) {
  constexpr std::size_t HEADER = 27;
  constexpr std::uint64_t NO_GRANULE = ~std::uint64_t(0);
  std::uint64_t rate = 0, serial = 0, samples = 0;
  bool first = true;
  for (std::size_t at = 0; at < b.size();) {
    if (b.size() - at < HEADER || b.substr(at, 4) != "OggS" || b[at + 4] != 0)
      return Result<double>::failure("broken Ogg page at byte " + std::to_string(at));
    std::size_t segments = std::uint8_t(b[at + 26]);
    if (b.size() - at < HEADER + segments) return Result<double>::failure("Ogg file cut short");
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) bodySize += std::uint8_t(b[at + HEADER + i]);
    std::size_t body = at + HEADER + segments;
    if (b.size() - body < bodySize) return Result<double>::failure("Ogg file cut short");
    std::uint64_t granule = littleEndian(b, at + 6, 8);
    std::uint64_t pageSerial = littleEndian(b, at + 14, 4);
    if (first) {
      std::string_view id = b.substr(body, bodySize);
      // The size test covers the rate field, bytes 12 to 15 of the packet.
      if (id.size() < 16 || id.substr(0, 7) != std::string_view("\x01vorbis", 7))
        return Result<double>::failure("Ogg stream is not Vorbis");
      rate = littleEndian(id, 12, 4);
      if (rate == 0) return Result<double>::failure("Vorbis header without a rate");
      serial = pageSerial;
      first = false;
    } else if (pageSerial == serial && granule != NO_GRANULE) {
      // Each later page of the stream overwrites the value. Pages of other streams, and those
      // where no packet ends (granule all ones), leave it alone.
      samples = granule;
    }
    at = body + bodySize;
  }
  // The caller has matched "OggS", so the loop ran and its first page set a nonzero rate.
  return double(samples) * 1000.0 / double(rate);
}

}  // namespace

Result<double> soundLengthMs(std::string_view bytes) {
  if (bytes.substr(0, 4) == "RIFF") return wavLength(bytes);
  if (bytes.substr(0, 4) == "OggS") return oggLength(bytes);
  return Result<double>::failure(bytes.empty() ? "empty file" : "neither WAV nor Ogg Vorbis");
}

}  // namespace rt
