#pragma once
// PNG files of bitmaps. Encoding favours speed at a sane size: album pictures are saved while a
// child waits. Decoding accepts any PNG colour type and bit depth and refuses anything malformed,
// truncated or too large as a whole, so a caller never sees half a picture.
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/bitmap_data.h"
#include "runtime/result.h"

namespace rt {

// The PNG file of the bitmap, as bytes. A transparent bitmap is stored as RGBA, an opaque one as
// RGB. Fails only on an empty bitmap or an encoder error.
Result<std::string> encodePNG(const BitmapData& bitmap);

// A PNG file's bytes as a bitmap: transparent when the file has an alpha channel or a
// transparency chunk, opaque otherwise. Sizes beyond BitmapData's limits are refused.
Result<BitmapDataPtr> decodePNG(std::string_view bytes);
Result<BitmapDataPtr> decodePNGFile(const std::filesystem::path& path);

}  // namespace rt
