#pragma once
// PNG files of bitmaps. Encoding favours speed at the size of a careful writer: album pictures
// are saved while a child waits. Decoding accepts any PNG colour type and bit depth and refuses anything malformed,
// truncated or too large as a whole, so a caller never sees half a picture.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/bitmap_data.h"
#include "runtime/result.h"

namespace rt {

// The row filters of PNG, by their number in the file. MinSum picks for each row the one whose
// residuals have the smallest sum of magnitudes (libpng's default heuristic); Adaptive picks None
// or MinSum for the whole picture, whichever packs a few sample bands of it smaller.
enum class PngFilter { None, Sub, Up, Average, Paeth, MinSum, Adaptive };

struct PngOptions {
  PngFilter filter = PngFilter::Adaptive;
  // libdeflate's level, 0 (stored) to 12. None: chosen with Adaptive's trial, 6 for smooth
  // ramps (its lazier search halves their file for little more time) and 3 for everything else
  // (drawn art is smaller than libpng's there already; noisy pictures would take three times as
  // long at 6 for 3 %). So every kind of picture the app writes comes out within 4 % of libpng's
  // default size, most of them smaller, in under a quarter of its time; a smooth ramp, which
  // libpng packs fastest, in under half (bench_png_codec).
  std::optional<int> level;
};

// The PNG file of the bitmap, as bytes. A transparent bitmap is stored as RGBA, an opaque one as
// RGB. Fails only on an empty bitmap, a level out of range or an encoder error.
Result<std::string> encodePNG(const BitmapData& bitmap, const PngOptions& options = {});

// A PNG file's bytes as a bitmap: transparent when the file has an alpha channel or a
// transparency chunk, opaque otherwise. Sizes beyond BitmapData's limits are refused.
Result<BitmapDataPtr> decodePNG(std::string_view bytes);
Result<BitmapDataPtr> decodePNGFile(const std::filesystem::path& path);

}  // namespace rt
