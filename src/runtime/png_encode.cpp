// The PNG writer: rows filtered one by one, deflated as a whole with libdeflate. Album pictures
// are saved while a child waits, so speed matters as much as size; zlib's streaming deflate was
// most of the time, and a whole-buffer compressor at a middle level packs as tightly in a third
// of it.
#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "runtime/bitmap_pixel.h"
#include "runtime/png.h"

namespace rt {
namespace {

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// One compressor per thread and level: making one costs more than compressing a thumbnail.
libdeflate_compressor* compressorFor(int level) {
  thread_local std::array<std::unique_ptr<libdeflate_compressor, CompressorFree>, 13> compressors;
  auto& c = compressors[std::size_t(level)];
  if (!c) c.reset(libdeflate_alloc_compressor(level));
  return c.get();
}

void put32(std::string& out, std::uint32_t v) {
  const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  out.append(b, 4);
}

void putChunk(std::string& out, const char* type, const std::uint8_t* data, std::size_t size) {
  put32(out, std::uint32_t(size));
  std::size_t start = out.size();
  out.append(type, 4);
  out.append(reinterpret_cast<const char*>(data), size);
  put32(out, std::uint32_t(libdeflate_crc32(0, out.data() + start, size + 4)));
}

// Written without branches (pa, pb, pc are |p - a|, |p - b|, |p - c| for p = a + b - c), so
// that the row loop vectorises: Paeth is otherwise most of the filtering time.
std::uint8_t paeth(int a, int b, int c) {
  int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  return std::uint8_t(((pa <= pb) & (pa <= pc)) ? a : pb <= pc ? b : c);
}

// The residual of a byte x under a filter type, from the byte to its left (a), above (b) and
// above left (c), as the PNG filters define them.
template <PngFilter F>
std::uint8_t residual(std::uint8_t x, std::uint8_t a, std::uint8_t b, std::uint8_t c) {
  switch (F) {
    case PngFilter::Sub: return std::uint8_t(x - a);
    case PngFilter::Up: return std::uint8_t(x - b);
    case PngFilter::Average: return std::uint8_t(x - ((a + b) >> 1));
    case PngFilter::Paeth: return std::uint8_t(x - paeth(a, b, c));
    default: return x;
  }
}

// Filters the row into out[0..n) and returns the sum of the residuals read as signed bytes, the
// measure libpng's heuristic minimises: small residuals are what deflate packs best. The first
// pixel has nothing to its left; the loop after it has no branch, so the compiler vectorises it.
template <PngFilter F>
std::uint32_t filterRow(const std::uint8_t* row, const std::uint8_t* up, std::size_t n, std::size_t bpp,
                        std::uint8_t* out) {
  std::uint32_t sum = 0;
  auto put = [&](std::size_t i, std::uint8_t r) {
    out[i] = r;
    sum += std::uint32_t(std::abs(int(std::int8_t(r))));
  };
  for (std::size_t i = 0; i < bpp && i < n; ++i) put(i, residual<F>(row[i], 0, up[i], 0));
  for (std::size_t i = bpp; i < n; ++i) put(i, residual<F>(row[i], row[i - bpp], up[i], up[i - bpp]));
  return sum;
}

using FilterFn = std::uint32_t (*)(const std::uint8_t*, const std::uint8_t*, std::size_t, std::size_t, std::uint8_t*);
constexpr FilterFn kFilters[] = {filterRow<PngFilter::None>, filterRow<PngFilter::Sub>, filterRow<PngFilter::Up>,
                                 filterRow<PngFilter::Average>, filterRow<PngFilter::Paeth>};

// Rows [y0, y1) of the picture as PNG's filtered image data: each row its filter byte, then its
// residuals under the filter the choice names, or (MinSum) under the one with the smallest sum.
std::vector<std::uint8_t> filteredRows(const BitmapData& bitmap, std::size_t bpp, PngFilter choice, int y0, int y1) {
  const std::size_t n = std::size_t(bitmap.width()) * bpp;
  std::vector<std::uint8_t> out(std::size_t(y1 - y0) * (n + 1));
  std::vector<std::uint8_t> rows(2 * n, 0), trial(n);
  std::uint8_t *row = rows.data(), *up = rows.data() + n;
  auto convert = [&](int y, std::uint8_t* dst) {
    const std::uint32_t* src = bitmap.pixels() + std::size_t(y) * bitmap.width();
    bpp == 4 ? pixel::toRgba(src, dst, bitmap.width()) : pixel::toRgb(src, dst, bitmap.width());
  };
  if (y0 > 0 && choice != PngFilter::None) convert(y0 - 1, up);
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* dst = out.data() + std::size_t(y - y0) * (n + 1);
    if (choice == PngFilter::None) {  // straight into place
      dst[0] = 0;
      convert(y, dst + 1);
      continue;
    }
    convert(y, row);
    if (choice != PngFilter::MinSum) {
      dst[0] = std::uint8_t(choice);
      kFilters[int(choice)](row, up, n, bpp, dst + 1);
    } else {
      // The best so far stays in dst; a better trial is copied over it.
      std::uint32_t best = kFilters[0](row, up, n, bpp, dst + 1);
      dst[0] = 0;
      for (int f = 1; f < 5; ++f) {
        std::uint32_t sum = kFilters[f](row, up, n, bpp, trial.data());
        if (sum < best) {
          best = sum;
          dst[0] = std::uint8_t(f);
          std::memcpy(dst + 1, trial.data(), n);
        }
      }
    }
    std::swap(row, up);
  }
  return out;
}

std::size_t deflatedSize(const std::vector<std::uint8_t>& raw, int level, std::vector<std::uint8_t>& packed) {
  libdeflate_compressor* compressor = compressorFor(level);
  if (!compressor) return 0;
  packed.resize(libdeflate_zlib_compress_bound(compressor, raw.size()));
  return libdeflate_zlib_compress(compressor, raw.data(), raw.size(), packed.data(), packed.size());
}

constexpr int kFastLevel = 3, kPackedLevel = 6;

struct Choice {
  PngFilter filter;
  int level;
};

// None or MinSum for the whole picture, by packing a few bands of it both ways at the fastest
// level. Drawn art (flat fills, the renderer's gradients, transparent ground) packs smaller
// unfiltered, since deflate finds the row above by itself, and the filters only cost time;
// photos and noisy ramps need them. A filtered picture whose trial packs eight times smaller (a
// smooth ramp) is deflated at kPackedLevel: its file is half the size there for little more time,
// the filters being most of it. Drawn art stays at kFastLevel, where it is already smaller than
// libpng's and 6 would cost it half as much time again (measured by bench_png_codec's
// BM_EncodeSettings).
Choice choiceFor(const BitmapData& bitmap, std::size_t bpp) {
  constexpr int kBands = 4, kBandRows = 8;
  if (bitmap.height() < kBands * kBandRows * 2) return {PngFilter::MinSum, kPackedLevel};
  std::vector<std::uint8_t> none, minSum, packed;
  for (int k = 1; k <= kBands; ++k) {
    int y = bitmap.height() * k / (kBands + 1);
    auto a = filteredRows(bitmap, bpp, PngFilter::None, y, y + kBandRows);
    auto b = filteredRows(bitmap, bpp, PngFilter::MinSum, y, y + kBandRows);
    none.insert(none.end(), a.begin(), a.end());
    minSum.insert(minSum.end(), b.begin(), b.end());
  }
  // Drawn art comes out within a few per cent either way in the trial, and smaller unfiltered
  // in the whole file; photo-like pictures pack about twice as small filtered.
  const std::size_t filtered = deflatedSize(minSum, 1, packed), plain = deflatedSize(none, 1, packed);
  const PngFilter filter = filtered * 4 < plain * 3 ? PngFilter::MinSum : PngFilter::None;
  return {filter, filter == PngFilter::MinSum && filtered * 8 < minSum.size() ? kPackedLevel : kFastLevel};
}

}  // namespace

Result<std::string> encodePNG(const BitmapData& bitmap, const PngOptions& options) {
  if (auto s = BitmapData::checkSize(bitmap.width(), bitmap.height()); !s) return s;
  if (options.level && (*options.level < 0 || *options.level > 12))
    return Result<std::string>::failure("PNG encoder: no such level");
  const bool alpha = bitmap.transparent();
  const std::size_t bpp = alpha ? 4 : 3;
  const Choice choice =
      options.filter == PngFilter::Adaptive ? choiceFor(bitmap, bpp) : Choice{options.filter, kFastLevel};
  std::vector<std::uint8_t> raw = filteredRows(bitmap, bpp, choice.filter, 0, bitmap.height()), packed;
  std::size_t packedSize = deflatedSize(raw, options.level.value_or(choice.level), packed);
  if (packedSize == 0) return Result<std::string>::failure("PNG encoder: image data did not compress");

  std::string out("\x89PNG\r\n\x1a\n", 8);
  out.reserve(out.size() + 25 + packedSize + 12 * (packedSize / (1u << 20) + 1) + 12);
  const std::uint8_t ihdr[13] = {
      std::uint8_t(bitmap.width() >> 24), std::uint8_t(bitmap.width() >> 16), std::uint8_t(bitmap.width() >> 8),
      std::uint8_t(bitmap.width()),       std::uint8_t(bitmap.height() >> 24), std::uint8_t(bitmap.height() >> 16),
      std::uint8_t(bitmap.height() >> 8), std::uint8_t(bitmap.height()),
      8,                          // bits per sample
      std::uint8_t(alpha ? 6 : 2),  // colour type: RGBA or RGB
      0, 0, 0};                   // deflate, the standard filters, not interlaced
  putChunk(out, "IHDR", ihdr, sizeof ihdr);
  // IDATs of a megabyte at most: readers may cap the size of one chunk.
  constexpr std::size_t kIdatBytes = 1u << 20;
  for (std::size_t at = 0; at < packedSize; at += kIdatBytes)
    putChunk(out, "IDAT", packed.data() + at, std::min(kIdatBytes, packedSize - at));
  putChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace rt
