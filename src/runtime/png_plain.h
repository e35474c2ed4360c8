#pragma once
// The fast reader of the PNG files nearly every picture comes in: 8-bit RGB or RGBA, not
// interlaced, nothing but IHDR, IDAT and IEND (what our writer and libpng's defaults write),
// inflated with libdeflate in one call. Anything else, and anything wrong with such a file,
// is left to the general decoder (png.cpp), which reads every kind and says what is wrong.
#include <optional>
#include <string_view>

#include "runtime/bitmap_data.h"

namespace rt {

// The bitmap, or nullopt when the file is not plain or not whole and right. Sizes are checked
// against BitmapData's limits before any pixel memory is taken.
std::optional<BitmapDataPtr> decodePlainPNG(std::string_view bytes);

}  // namespace rt
