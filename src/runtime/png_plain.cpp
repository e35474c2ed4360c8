#include "runtime/png_plain.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/bitmap_pixel.h"

namespace rt {
namespace {

struct DecompressorFree {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

std::uint32_t be32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Larger chunks are the general decoder's to judge (it caps ancillary ones).
constexpr std::size_t kMaxChunkBytes = 16u << 20;

struct Chunk {
  std::string_view type, data;
};

// The chunks of the file after the signature, each with a right checksum, the last one IEND
// and nothing after it; nullopt otherwise.
std::optional<std::vector<Chunk>> chunksOf(std::string_view bytes) {
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  while (at < bytes.size()) {
    if (bytes.size() - at < 12) return std::nullopt;
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    std::size_t length = be32(p);
    if (length > kMaxChunkBytes || length > bytes.size() - at - 12) return std::nullopt;
    if (be32(p + 8 + length) != std::uint32_t(libdeflate_crc32(0, p + 4, length + 4))) return std::nullopt;
    chunks.push_back({bytes.substr(at + 4, 4), bytes.substr(at + 8, length)});
    at += length + 12;
    if (chunks.back().type == "IEND")
      return at == bytes.size() && chunks.back().data.empty() ? std::optional(chunks) : std::nullopt;
  }
  return std::nullopt;
}

int paeth(int a, int b, int c) {
  int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes a row's filter in place; `up` is the row above, already undone (zeros for the first).
// False for a filter type that does not exist.
bool unfilter(int type, std::uint8_t* row, const std::uint8_t* up, std::size_t n, std::size_t bpp) {
  switch (type) {
    case 0: return true;
    case 1:
      for (std::size_t i = bpp; i < n; ++i) row[i] = std::uint8_t(row[i] + row[i - bpp]);
      return true;
    case 2:
      for (std::size_t i = 0; i < n; ++i) row[i] = std::uint8_t(row[i] + up[i]);
      return true;
    case 3:
      for (std::size_t i = 0; i < bpp; ++i) row[i] = std::uint8_t(row[i] + (up[i] >> 1));
      for (std::size_t i = bpp; i < n; ++i) row[i] = std::uint8_t(row[i] + ((row[i - bpp] + up[i]) >> 1));
      return true;
    case 4:
      for (std::size_t i = 0; i < bpp; ++i) row[i] = std::uint8_t(row[i] + up[i]);
      for (std::size_t i = bpp; i < n; ++i) row[i] = std::uint8_t(row[i] + paeth(row[i - bpp], up[i], up[i - bpp]));
      return true;
    default: return false;
  }
}

}  // namespace

std::optional<BitmapDataPtr> decodePlainPNG(std::string_view bytes) {
  auto chunks = chunksOf(bytes);
  if (!chunks || chunks->size() < 3 || chunks->front().type != "IHDR" || chunks->front().data.size() != 13)
    return std::nullopt;
  auto* h = reinterpret_cast<const unsigned char*>(chunks->front().data.data());
  std::uint32_t width = be32(h), height = be32(h + 4);
  // 8 bits, RGB or RGBA, deflate, the standard filters, not interlaced.
  if (h[8] != 8 || (h[9] != 2 && h[9] != 6) || h[10] != 0 || h[11] != 0 || h[12] != 0) return std::nullopt;
  if (width > std::uint32_t(BitmapData::kMaxSide) || height > std::uint32_t(BitmapData::kMaxSide) ||
      !BitmapData::checkSize(int(width), int(height)))
    return std::nullopt;
  // The image data, one IDAT after another, then IEND and nothing else.
  std::string joined;
  std::string_view data;
  for (std::size_t i = 1; i + 1 < chunks->size(); ++i) {
    if ((*chunks)[i].type != "IDAT") return std::nullopt;
    if (chunks->size() == 3) data = (*chunks)[i].data;
    else joined += (*chunks)[i].data;
  }
  if (chunks->size() > 3) data = joined;

  const bool alpha = h[9] == 6;
  const std::size_t bpp = alpha ? 4 : 3, n = std::size_t(width) * bpp, stride = n + 1;
  // No more room than the rows can take: a stream that would inflate further is not whole.
  std::vector<std::uint8_t> raw(stride * height);
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> inflater(libdeflate_alloc_decompressor());
  if (!inflater) return std::nullopt;
  std::size_t used = 0;
  if (libdeflate_zlib_decompress_ex(inflater.get(), data.data(), data.size(), raw.data(), raw.size(), &used, nullptr) !=
          LIBDEFLATE_SUCCESS ||
      used != data.size())
    return std::nullopt;

  auto bitmap = std::make_shared<BitmapData>(int(width), int(height), alpha);
  std::vector<std::uint8_t> zeros(n, 0);
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* row = raw.data() + y * stride + 1;
    const std::uint8_t* up = y ? row - stride : zeros.data();
    if (!unfilter(row[-1], row, up, n, bpp)) return std::nullopt;
    std::uint32_t* dst = bitmap->pixels() + std::size_t(y) * width;
    if (alpha) {
      pixel::fromRgba(row, dst, int(width));
    } else {
      for (std::uint32_t x = 0; x < width; ++x)
        dst[x] = 0xFF000000u | std::uint32_t(row[3 * x]) << 16 | std::uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
    }
  }
  return bitmap;
}

}  // namespace rt
