// Saving a finished 768 x 900 picture into the album: the thumbnail made by resizing, both PNG
// files written and the net record marked, all within the one frame that follows the processing
// indicator. The indicator gives it 40 ms before the frame would be late. Keeping an album picture
// in the pictures folder for the grown-ups runs behind the indicator too: the same 40 ms, the
// tenth picture of a day (its name found past nine taken ones) included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "file/KeptPictures.h"
#include "runtime/png.h"
#include "runtime/storage.h"
#include "service/Platebook.h"
#include "utils/ImageEditor.h"

namespace {

// A picture with what a finished cake has: smooth gradients, round shapes, many colours, and
// transparent ground around it.
rt::BitmapDataPtr cakePicture(int width, int height) {
  auto picture = std::make_shared<rt::BitmapData>(width, height);
  const double cx = width / 2.0, cy = height * 0.55;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double dx = (x - cx) / (width * 0.42), dy = (y - cy) / (height * 0.38);
      const double d = dx * dx + dy * dy;
      if (d > 1) continue;
      const auto r = std::uint32_t(200 + 55 * std::sin(x * 0.05));
      const auto g = std::uint32_t(120 + 80 * std::cos(y * 0.03));
      const auto b = std::uint32_t(150 + 100 * d);
      picture->setPixel32(x, y, 0xFF000000u | (r << 16) | (g << 8) | std::min(b, 255u));
    }
  return picture;
}

void BM_AlbumWrite768x900(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("fetelune_bench_album_" + std::to_string(::getpid()));
  fs::remove_all(root);
  rt::Storage storage(root);
  rt::Storage::setCurrent(&storage);
  {
    Platebook platebook("brisomel", 30, 8, [](Platebook&, const std::string&, const rt::Value&) {});
    const rt::BitmapDataPtr picture = cakePicture(768, 900);
    int slot = 0;
    for (auto _ : state) {
      auto thumbnail = ImageEditor::resizeBitmapData(*picture, 153, 180);
      platebook.writeAlbum(slot, picture, thumbnail.value());
      slot = (slot + 1) % 30;
    }
  }
  rt::Storage::setCurrent(nullptr);
  fs::remove_all(root);
}
BENCHMARK(BM_AlbumWrite768x900)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeepPicture768x900(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path pictures = fs::temp_directory_path() / ("fetelune_bench_kept_" + std::to_string(::getpid()));
  fs::remove_all(pictures);
  const std::string png = rt::encodePNG(*cakePicture(768, 900)).value();
  const KeptPictures kept(pictures);
  for (int i = 0; i < 9; ++i) kept.keep(png, "cake", "2026-12-25");
  for (auto _ : state) {
    auto file = kept.keep(png, "cake", "2026-12-25");
    state.PauseTiming();
    fs::remove(file.value());
    state.ResumeTiming();
  }
  fs::remove_all(pictures);
}
BENCHMARK(BM_KeepPicture768x900)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
