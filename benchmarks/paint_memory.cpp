// Memory of a decoration with 200 pen strokes, made as the cupcake game makes them: each stroke
// gets a fresh 540 x 720 layer, is drawn over a dozen frames, bevelled when the finger lifts and
// trimmed to what it painted. Reports the process's peak resident size (goal under 100 MB for
// the whole app) beside the pixels the layers hold. A program of its own, so that no other
// benchmark's peak is counted.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <memory>

#include "runtime/bevel_filter.h"
#include "runtime/bitmap.h"
#include "runtime/player.h"
#include "tools/PaintTool.h"
#include "tools/StrokeLayer.h"

namespace {

constexpr int W = 540, H = 720, STROKES = 200, FRAMES = 12;

// A small fixed generator: the same strokes every run.
class Dice {
 public:
  double next(double lo, double hi) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * double(state_ >> 11) / double(1ull << 53);
  }

 private:
  std::uint64_t state_ = 24;
};

double peakResidentMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
}

void BM_TwoHundredStrokes(benchmark::State& state) {
  PaintTool::Filters bevel{std::make_shared<rt::BevelFilter>(8, 45, 0xFFFFFF, 0.1, 0x000000, 0.1, 8, 8, 1, 1, false)};
  double layersMB = 0;
  for (auto _ : state) {
    rt::Player player;
    auto decorations = std::make_shared<rt::Container>();
    player.stage().addChild(decorations);
    PaintTool pen(nullptr, nullptr, PaintTool::CONTINUOUS, 3, PaintTool::Brushes{PaintTool::makeBrush(0xFFED709E, 12)});
    Dice dice;
    for (int s = 0; s < STROKES; ++s) {
      auto canvas = std::make_shared<rt::BitmapData>(W, H);
      auto layer = std::make_shared<rt::Bitmap>(canvas);
      decorations->addChild(layer);
      pen.setCanvas(canvas);
      double x = dice.next(100, 440), y = dice.next(150, 570);
      player.stage().pointerPress(x, y);
      pen.start(layer);
      for (int f = 0; f < FRAMES; ++f) {
        x += dice.next(-25, 25), y += dice.next(-25, 25);
        player.stage().pointerMove(x, y);
        player.tick();
      }
      player.stage().pointerRelease(x, y);
      pen.end(bevel);
      StrokeLayer::trim(*layer);
    }
    layersMB = 0;
    for (const auto& child : decorations->children()) {
      const auto& data = static_cast<const rt::Bitmap&>(*child).bitmapData();
      layersMB += double(data->width()) * data->height() * 4 / (1024 * 1024);
    }
  }
  state.counters["peak_rss_MB"] = peakResidentMB();
  state.counters["layers_MB"] = layersMB;
  state.counters["whole_layers_MB"] = double(STROKES) * W * H * 4 / (1024 * 1024);
}
BENCHMARK(BM_TwoHundredStrokes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
