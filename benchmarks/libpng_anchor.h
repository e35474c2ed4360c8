#pragma once
// libpng at its default settings (zlib level 6, its adaptive filters), the anchor that the PNG
// and album benchmarks measure ours against.
#include <png.h>

#include <string>
#include <vector>

#include "runtime/bitmap_data.h"
#include "runtime/bitmap_pixel.h"

namespace bench {

// The bitmap as libpng writes it: RGBA when transparent, RGB otherwise, as ours does.
inline std::string libpngEncode(const rt::BitmapData& b) {
  const int channels = b.transparent() ? 4 : 3, w = b.width(), h = b.height();
  std::vector<std::uint8_t> rows(std::size_t(w) * h * channels);
  for (int y = 0; y < h; ++y) {
    auto* src = b.pixels() + std::size_t(y) * w;
    auto* dst = &rows[std::size_t(y) * w * channels];
    channels == 4 ? rt::pixel::toRgba(src, dst, w) : rt::pixel::toRgb(src, dst, w);
  }
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
      },
      nullptr);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, &rows[std::size_t(y) * w * channels]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

inline std::vector<std::uint8_t> libpngDecode(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  png_image_begin_read_from_memory(&image, file.data(), file.size());
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
  return rgba;
}

}  // namespace bench
