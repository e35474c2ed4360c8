// Saving a finished picture into the album: the thumbnail made by resizing, both PNG files
// written (each to a temporary file, flushed to disk, renamed) and the net record marked, all
// within the one frame that follows the processing indicator. The indicator gives it 40 ms
// before the frame would be late (the goal). The pictures are the cupcake that the scripted
// playthrough saves (540 x 720) and the decorated 768 x 900 cake; the counters give both files'
// sizes beside libpng's at its defaults. Keeping an album picture in the pictures folder for the
// grown-ups runs behind the indicator too: the same 40 ms, the tenth picture of a day (its name
// found past nine taken ones) included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "file/KeptPictures.h"
#include "libpng_anchor.h"
#include "png_pictures.h"
#include "runtime/png.h"
#include "runtime/storage.h"
#include "service/Platebook.h"
#include "utils/ImageEditor.h"

namespace {

void BM_AlbumWrite(benchmark::State& state) {
  namespace fs = std::filesystem;
  const auto& [name, picture] = bench::pictures()[std::size_t(state.range(0))];
  const fs::path root = fs::temp_directory_path() / ("fetelune_bench_album_" + std::to_string(::getpid()));
  fs::remove_all(root);
  rt::Storage storage(root);
  rt::Storage::setCurrent(&storage);
  // The thumbnail keeps the picture's shape, as the games' album cells do.
  const int thumbW = 180, thumbH = thumbW * picture->height() / picture->width();
  {
    Platebook platebook("brisomel", 30, 8, [](Platebook&, const std::string&, const rt::Value&) {});
    int slot = 0;
    for (auto _ : state) {
      auto thumbnail = ImageEditor::resizeBitmapData(*picture, thumbW, thumbH);
      platebook.writeAlbum(slot, picture, thumbnail.value());
      slot = (slot + 1) % 30;
    }
    auto thumbnail = ImageEditor::resizeBitmapData(*picture, thumbW, thumbH).value();
    state.counters["picture_bytes"] = double(fs::file_size(root / "library/brisomel_images/0.png"));
    state.counters["libpng_picture_bytes"] = double(bench::libpngEncode(*picture).size());
    state.counters["thumb_bytes"] = double(fs::file_size(root / "library/brisomel_thumbnails/0.png"));
    state.counters["libpng_thumb_bytes"] = double(bench::libpngEncode(*thumbnail).size());
  }
  rt::Storage::setCurrent(nullptr);
  fs::remove_all(root);
  state.SetLabel(std::string(name) + "; goal <= 40 ms");
}
BENCHMARK(BM_AlbumWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeepPicture768x900(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path pictures = fs::temp_directory_path() / ("fetelune_bench_kept_" + std::to_string(::getpid()));
  fs::remove_all(pictures);
  const std::string png = rt::encodePNG(*bench::cakePicture()).value();
  const KeptPictures kept(pictures);
  for (int i = 0; i < 9; ++i) kept.keep(png, "cake", "2026-12-25");
  for (auto _ : state) {
    auto file = kept.keep(png, "cake", "2026-12-25");
    state.PauseTiming();
    fs::remove(file.value());
    state.ResumeTiming();
  }
  fs::remove_all(pictures);
  state.SetLabel("goal <= 40 ms");
}
BENCHMARK(BM_KeepPicture768x900)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
