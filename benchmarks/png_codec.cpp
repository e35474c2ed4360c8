// PNG encode and decode of a finished 768 x 900 picture with alpha (goals: under 10 ms each, one
// core), and libpng at its default settings (level 6, adaptive filters) on the same picture in
// the same run: we aim at a quarter of its encode time for at most 1.25 times its size. The
// "bytes" counter is the file size. libpng gets the picture already unpremultiplied, so its time
// leaves out a conversion that ours includes.
#include <benchmark/benchmark.h>
#include <png.h>

#include <string>
#include <vector>

#include "bitmap_scene.h"
#include "runtime/bitmap_pixel.h"
#include "runtime/png.h"

namespace {

const rt::BitmapData& picture() {
  static const auto p = bench::cakePicture();
  return *p;
}

std::vector<std::uint8_t> rgbaOf(const rt::BitmapData& b) {
  std::vector<std::uint8_t> rgba(std::size_t(b.width()) * b.height() * 4);
  rt::pixel::toRgba(b.pixels(), rgba.data(), b.width() * b.height());
  return rgba;
}

std::string libpngEncode(const std::vector<std::uint8_t>& rgba, int w, int h) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
      },
      nullptr);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, &rgba[std::size_t(y) * w * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

void BM_EncodePNG(benchmark::State& state) {
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = rt::encodePNG(picture());
    size = bytes.value().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(size);
}

void BM_EncodeLibpngDefault(benchmark::State& state) {
  auto rgba = rgbaOf(picture());
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = libpngEncode(rgba, picture().width(), picture().height());
    size = bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(size);
}

void BM_DecodePNG(benchmark::State& state) {
  std::string file = rt::encodePNG(picture()).value();
  for (auto _ : state) {
    auto decoded = rt::decodePNG(file);
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["bytes"] = double(file.size());
}

BENCHMARK(BM_EncodePNG)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLibpngDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePNG)->Unit(benchmark::kMillisecond);

}  // namespace
