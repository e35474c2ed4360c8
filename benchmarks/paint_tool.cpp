// The pen's costs per frame: one stamp of the cupcake pen's disc (12 px) and of a large brush
// (60 px) into a 540 x 720 stroke layer (goals 5 and 30 us), one frame of a fast 300 px move of
// the pen, one frame of a pattern stroke on the puff tower's 454 x 437 canvas, which recomposes the
// whole canvas (goal 1 ms), and the end of a stroke: the bevel over the layer and its trim.
#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/bevel_filter.h"
#include "runtime/bitmap.h"
#include "tools/PaintTool.h"
#include "tools/StrokeLayer.h"

namespace {

constexpr int W = 540, H = 720;

void BM_Stamp(benchmark::State& state) {
  auto canvas = std::make_shared<rt::BitmapData>(W, H);
  double size = double(state.range(0));
  PaintTool tool(canvas, nullptr, PaintTool::CONTINUOUS, 3, PaintTool::Brushes{PaintTool::makeBrush(0xFFED709E, size)});
  double x = 40;
  for (auto _ : state) {
    tool.stamp(x, 360.5);
    x = x > 500 ? 40 : x + 1.3;  // fractional positions across the layer
  }
  benchmark::DoNotOptimize(canvas->pixels());
}
BENCHMARK(BM_Stamp)->Arg(12)->Arg(60);

void BM_StampThroughMask(benchmark::State& state) {
  auto canvas = std::make_shared<rt::BitmapData>(W, H);
  auto mask = std::make_shared<rt::BitmapData>(W, H, true, 0xFF000000u);
  PaintTool tool(canvas, mask, PaintTool::CONTINUOUS, 3, PaintTool::Brushes{PaintTool::makeBrush(0xFFED709E, 60)});
  double x = 40;
  for (auto _ : state) {
    tool.stamp(x, 360.5);
    x = x > 500 ? 40 : x + 1.3;
  }
  benchmark::DoNotOptimize(canvas->pixels());
}
BENCHMARK(BM_StampThroughMask);

// The pen of the cupcake game (12 px disc every 3 px) following a finger that crossed 300 px since
// the last frame, back and forth along a slant.
void BM_PenFrameFast300(benchmark::State& state) {
  auto canvas = std::make_shared<rt::BitmapData>(W, H);
  PaintTool tool(canvas, nullptr, PaintTool::CONTINUOUS, 3, PaintTool::Brushes{PaintTool::makeBrush(0xFFED709E, 12)});
  auto view = std::make_shared<rt::Bitmap>(canvas);
  tool.start(view);
  bool right = true;
  for (auto _ : state) {
    tool.draw(right ? 340 : 100, right ? 480 : 300);  // 240 across, 180 down: 300 px
    right = !right;
  }
  tool.end();
}
BENCHMARK(BM_PenFrameFast300);

// One frame of a pattern stroke that barely moved: a stamp into the stroke's mask, then the whole
// canvas shown anew through it.
void BM_PatternFrame(benchmark::State& state) {
  constexpr int PW = 454, PH = 437;
  auto canvas = std::make_shared<rt::BitmapData>(PW, PH);
  auto pattern = std::make_shared<rt::BitmapData>(PW, PH);
  for (int y = 0; y < PH; y += 8) pattern->fillRect({0, double(y), PW, 4}, 0xFF6B3A1E);
  PaintTool tool(canvas, nullptr, PaintTool::PATTERN, 3, PaintTool::Brushes{PaintTool::makeBrush(0xFFFFFFFF, 24)},
                 PaintTool::BRUSH_SINGLE, pattern);
  auto view = std::make_shared<rt::Bitmap>(canvas);
  tool.start(view);
  // Half the canvas revealed already, as in the middle of decorating.
  for (int y = 0; y < PH / 2; y += 6) tool.draw(PW - 1, y), tool.draw(0, y + 3);
  double x = 100;
  for (auto _ : state) {
    tool.draw(x, 300);
    x = x > 350 ? 100 : x + 0.5;
  }
  tool.end();
}
BENCHMARK(BM_PatternFrame)->Unit(benchmark::kMicrosecond);

// What a finished stroke of the cupcake pen costs once: its bevel over the whole layer and the
// trim to what it painted.
void BM_StrokeEnd(benchmark::State& state) {
  auto brush = PaintTool::makeBrush(0xFFED709E, 12);
  PaintTool::Filters bevel{std::make_shared<rt::BevelFilter>(8, 45, 0xFFFFFF, 0.1, 0x000000, 0.1, 8, 8, 1, 1, false)};
  for (auto _ : state) {
    state.PauseTiming();
    auto canvas = std::make_shared<rt::BitmapData>(W, H);
    auto layer = std::make_shared<rt::Bitmap>(canvas);
    PaintTool tool(canvas, nullptr, PaintTool::CONTINUOUS, 3, PaintTool::Brushes{brush});
    tool.start(layer);
    tool.draw(150, 200);
    tool.draw(300, 260);
    state.ResumeTiming();
    tool.end(bevel);
    StrokeLayer::trim(*layer);
  }
}
BENCHMARK(BM_StrokeEnd)->Unit(benchmark::kMillisecond);

}  // namespace
