// PNG encode and decode on every kind of picture the app writes (png_pictures.h), beside libpng
// at its default settings (zlib level 6, its adaptive filters) on the same picture in the same
// run. Goals: our file at most 1.1 times libpng's size in at most a quarter of its time, and a
// file that libpng wrote at its defaults decoded in at most 10 ms. Each benchmark names its goal
// in its label; the counters give the file sizes and libpng's time, measured in the same run
// (median of 5). libpng gets the pictures already unpremultiplied, so its time leaves out a
// conversion that ours includes. BM_EncodeSettings shows how the level and the filters trade
// size for time, which is what chose the defaults.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "libpng_anchor.h"
#include "png_pictures.h"
#include "runtime/png.h"

namespace {

const bench::NamedPicture& picture(std::int64_t i) { return bench::pictures()[std::size_t(i)]; }

// Median milliseconds of five runs of fn.
double medianMs(const std::function<void()>& fn) {
  std::vector<double> ms;
  for (int i = 0; i < 5; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    fn();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[2];
}

// Ours with the default options; the counters hold libpng's size and time beside ours.
void BM_Encode(benchmark::State& state) {
  const rt::BitmapData& b = *picture(state.range(0)).bitmap;
  std::string theirs = bench::libpngEncode(b);
  double theirMs = medianMs([&] { benchmark::DoNotOptimize(bench::libpngEncode(b)); });
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = rt::encodePNG(b);
    size = bytes.value().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(size);
  state.counters["libpng_bytes"] = double(theirs.size());
  state.counters["size_x_libpng"] = double(size) / double(theirs.size());
  state.counters["libpng_ms"] = theirMs;
  state.SetLabel(std::string(picture(state.range(0)).name) + "; goal size_x_libpng <= 1.1, time <= libpng_ms / 4");
}

void BM_EncodeLibpngDefault(benchmark::State& state) {
  const rt::BitmapData& b = *picture(state.range(0)).bitmap;
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = bench::libpngEncode(b);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(size);
  state.SetLabel(std::string(picture(state.range(0)).name) + "; the anchor");
}

// A file libpng wrote at its defaults, decoded by ours; libpng's own decode time beside it.
void BM_DecodeLibpngFile(benchmark::State& state) {
  std::string file = bench::libpngEncode(*picture(state.range(0)).bitmap);
  double theirMs = medianMs([&] { benchmark::DoNotOptimize(bench::libpngDecode(file)); });
  for (auto _ : state) {
    auto decoded = rt::decodePNG(file);
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["bytes"] = double(file.size());
  state.counters["libpng_ms"] = theirMs;
  state.SetLabel(std::string(picture(state.range(0)).name) + "; goal <= 10 ms");
}

// Levels (libdeflate's) and filter choices.
void BM_EncodeSettings(benchmark::State& state) {
  const rt::BitmapData& b = *picture(state.range(0)).bitmap;
  rt::PngOptions options{rt::PngFilter(state.range(2)), int(state.range(1))};
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = rt::encodePNG(b, options);
    size = bytes.value().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = double(size);
  state.counters["size_x_libpng"] = double(size) / double(bench::libpngEncode(b).size());
  static const char* filters[] = {"none", "sub", "up", "average", "paeth", "min-sum", "adaptive"};
  state.SetLabel(std::string(picture(state.range(0)).name) + " level " + std::to_string(state.range(1)) + " " +
                 filters[state.range(2)]);
}

constexpr int kPictures = 5;
BENCHMARK(BM_Encode)->DenseRange(0, kPictures - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeLibpngDefault)->DenseRange(0, kPictures - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLibpngFile)->DenseRange(0, kPictures - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeSettings)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {3, 4, 6}, {int(rt::PngFilter::None), int(rt::PngFilter::MinSum)}})
    ->ArgsProduct({{1, 2, 4}, {3, 6}, {int(rt::PngFilter::Sub), int(rt::PngFilter::Up), int(rt::PngFilter::Paeth)}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
