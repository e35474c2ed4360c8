/*
 * Decides in two passes whether uploaded bytes are an acceptable PNG. checkPng first walks the
 * chunks by hand, checking order, lengths, CRCs and dimensions, and stops at the first fault with
 * a short reason. Bytes that pass this walk go on to libspng, which decodes the pixels and then
 * reads the remaining chunks. ok turns true on the last step alone, so every earlier return leaves
 * it false.
 */
#include "png_check.h"

#include <spng.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace gallery {

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Builds the table for the reflected CRC-32 that PNG uses: entry n is what byte n becomes after
// eight single-bit steps, so crc32 can take a whole byte per lookup.
std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}

uint32_t readBe32(const unsigned char* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

PngInfo fail(std::string why) {
  PngInfo r;
  r.error = std::move(why);
  return r;
}
}  // namespace

uint32_t crc32(std::string_view bytes) {
  static const auto table = makeCrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

PngInfo checkPng(std::string_view bytes, unsigned maxSide) {
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  if (n < 8 || std::memcmp(p, kSignature, 8) != 0) return fail("not a PNG (bad signature)");
  size_t pos = 8;
  bool first = true, sawIdat = false, sawEnd = false;
  PngInfo info;
  while (pos < n) {
    if (sawEnd) return fail("data after IEND");
    // Length, type and CRC take 4 bytes each, so a chunk has at least 12; this test also keeps n -
    // pos - 12 below from wrapping round.
    if (n - pos < 12) return fail("truncated chunk");
    uint32_t len = readBe32(p + pos);
    if (len > 0x7FFFFFFFu || len > n - pos - 12) return fail("truncated chunk");
    std::string_view type(bytes.data() + pos + 4, 4);
    for (char c : type)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return fail("bad chunk type");
    uint32_t crc = readBe32(p + pos + 8 + len);
    // The CRC covers the type and the data but not the length field.
    if (crc32(bytes.substr(pos + 4, 4 + len)) != crc) return fail("bad CRC in chunk " + std::string(type));
    const unsigned char* d = p + pos + 8;
    if (first) {
      if (type != "IHDR" || len != 13) return fail("IHDR must come first");
      info.width = readBe32(d);
      info.height = readBe32(d + 4);
      if (info.width == 0 || info.height == 0) return fail("empty image");
      if (info.width > maxSide || info.height > maxSide)
        return fail("image larger than " + std::to_string(maxSide) + " x " + std::to_string(maxSide));
      first = false;
    } else if (type == "IHDR") {
      return fail("second IHDR");
    }
    if (type == "IDAT") sawIdat = true;
    if (type == "IEND") {
      if (len != 0) return fail("bad IEND");
      sawEnd = true;
    }
    // An IHDR with its 13 data bytes moves pos from 8 to 33.
    pos += 12 + size_t(len);
  }
  if (!sawEnd) return fail("no IEND");
  if (!sawIdat) return fail("no image data");

  // The structure is sound; now make sure the pixels really decode.
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(0), spng_ctx_free);
  if (!ctx) return fail("decoder unavailable");
  spng_set_image_limits(ctx.get(), maxSide, maxSide);
  spng_set_chunk_limits(ctx.get(), 1 << 20, 16 << 20);
  spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
  spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  size_t outSize = 0;
  if (int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &outSize))
    return fail(std::string("undecodable PNG: ") + spng_strerror(e));
  // RGBA8 takes four bytes a pixel, so at the default limit of 1024 x 1024 this is at most 4 MiB.
  std::vector<unsigned char> out(outSize);
  int e = spng_decode_image(ctx.get(), out.data(), out.size(), SPNG_FMT_RGBA8, 0);
  // The decoder stops at the last row; the chunks after it must be in order too, as the app's
  // decoder reads on to the end and refuses a file where they are not.
  if (!e) e = spng_decode_chunks(ctx.get());
  if (e) return fail(std::string("undecodable PNG: ") + spng_strerror(e));
  info.ok = true;
  return info;
}

}  // namespace gallery
