// The whole app's memory after 200 pen strokes on the cupcake, made through the game as a child
// makes them (each a touch of a dozen frames, bevelled when the finger lifts), every frame drawn.
// Reports the process's peak resident size (goal under 100 MB) and the pixels the stroke layers
// hold. A program of its own, so that no other benchmark's peak is counted.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>

#include "app/AppMain.h"
#include "games/s0/S0_Main.h"
#include "games/s0/S0_Sub.h"
#include "runtime/bitmap.h"
#include "runtime/bitmap_data.h"
#include "runtime/renderer.h"
#include "s0_session.h"

namespace {

constexpr int STROKES = 200, FRAMES = 12;
constexpr int PEN_CHOSEN = 812;  // the playthrough has the pink pen in hand from here on

double peakResidentMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

void BM_TwoHundredStrokesInGame(benchmark::State& state) {
  double layersMB = 0;
  int layers = 0;
  for (auto _ : state) {
    s0bench::App app;
    app.playTo(PEN_CHOSEN);
    rt::BitmapData screen(768, 1024);
    auto frame = [&] {
      app.player().tick();
      rt::renderStage(app.stage(), screen);
    };
    for (int s = 0; s < STROKES; ++s) {
      // Strokes spread over the cupcake, each a curl of a dozen frames.
      double x = 380 + 150 * std::sin(s * 1.7), y = 450 + 190 * std::cos(s * 0.9);
      app.stage().pointerPress(x, y);
      frame();
      for (int f = 0; f < FRAMES; ++f) {
        x += 22 * std::cos(s + f * 0.5), y += 22 * std::sin(s + f * 0.5);
        app.stage().pointerMove(x, y);
        frame();
      }
      app.stage().pointerRelease(x, y);
      frame();
    }
    auto* game = dynamic_cast<S0_Main*>(AppMain::ins()->sub().scene.get());
    layersMB = 0;
    layers = 0;
    if (game && game->sub() && game->sub()->container)
      for (const auto& child : game->sub()->container->children())
        if (auto layer = std::dynamic_pointer_cast<rt::Bitmap>(child)) {
          ++layers;
          layersMB += double(layer->bitmapData()->width()) * layer->bitmapData()->height() * 4 / (1024 * 1024);
        }
  }
  state.counters["peak_rss_MB"] = peakResidentMB();
  state.counters["stroke_layers"] = layers;
  state.counters["layers_MB"] = layersMB;
}
BENCHMARK(BM_TwoHundredStrokesInGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
