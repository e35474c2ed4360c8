// The bitmap operations the games run while a child waits or on every frame, each with its goal
// (median, one core):
//   bevel, blur 20, quality 1, of a 500 x 500 shape ........ under 3 ms
//   bevel, blur 6 and blur 8, of a 540 x 720 stroke layer .. under 3 ms
//   overlay draw of a 500 x 500 image ...................... under 2 ms
//   flood fill of 502 x 502 with a closed outline .......... under 1 ms
//   scaled copy 768 x 900 to 153 x 180, smoothed ........... under 2 ms
//   one brush stamp through a mask into 540 x 720 .......... under 5 us (12 px), 30 us (60 px)
//   pattern recompose of 454 x 437 ......................... under 1 ms
#include <benchmark/benchmark.h>

#include <cmath>

#include "bitmap_scene.h"
#include "runtime/bevel_filter.h"
#include "runtime/bitmap_data.h"
#include "runtime/renderer.h"
#include "runtime/shape.h"

namespace {

using rt::BitmapData;

// A chocolate shape: a soft-edged heart in a 500 x 500 square.
BitmapData heart() {
  BitmapData b(500, 500);
  rt::Shape s;
  s.graphics().beginFill(0xFF5D4037u);
  s.graphics().moveTo(250, 440);
  s.graphics().cubicCurveTo(-60, 200, 110, 20, 250, 150);
  s.graphics().cubicCurveTo(390, 20, 560, 200, 250, 440);
  b.draw(s);
  return b;
}

// A 540 x 720 layer with one pen stroke across it.
BitmapData strokeLayer() {
  BitmapData b(540, 720);
  auto brush = bench::discBrush(12, 0xE0457Au);
  for (int k = 0; k < 400; ++k) {
    double t = k / 400.0;
    double x = 60 + 420 * t, y = 360 + 250 * std::sin(t * 9);
    b.copyPixels(*brush, brush->rect(), {x - 6, y - 6}, nullptr, {}, true);
  }
  return b;
}

void runBevel(benchmark::State& state, const BitmapData& src, double blur) {
  rt::BevelFilter f(blur == 20 ? 24 : blur, 45, 0xFFFFFF, 0.5, 0x000000, 0.5, blur, blur, 1, 1, true);
  BitmapData out(src.width(), src.height());
  for (auto _ : state) {
    out.applyFilter(src, src.rect(), {0, 0}, f);
    benchmark::DoNotOptimize(out.pixels());
  }
}

void BM_BevelBlur20Shape500(benchmark::State& state) { runBevel(state, heart(), 20); }
void BM_BevelBlur6Layer540x720(benchmark::State& state) { runBevel(state, strokeLayer(), 6); }
void BM_BevelBlur8Layer540x720(benchmark::State& state) { runBevel(state, strokeLayer(), 8); }

void BM_OverlayDraw500(benchmark::State& state) {
  BitmapData base = heart(), shading(500, 500);
  shading.applyFilter(base, base.rect(), {0, 0},
                      rt::BevelFilter(24, 45, 0xFFFFFF, 0.5, 0x000000, 0.5, 20, 20, 1, 1, true));
  BitmapData target = base;
  rt::DrawOptions overlay;
  overlay.blend = rt::BlendMode::Overlay;
  for (auto _ : state) {
    target.draw(shading, overlay);
    benchmark::DoNotOptimize(target.pixels());
  }
}

void BM_FloodFill502(benchmark::State& state) {
  // A closed outline drawn with a 4 px pen, inside a one-pixel clear border.
  BitmapData work(502, 502);
  auto pen = bench::discBrush(4, 0x5D4037u);
  for (int k = 0; k < 2000; ++k) {
    double a = k * 2 * 3.14159265 / 2000;
    work.copyPixels(*pen, pen->rect(), {251 + 200 * std::cos(a) - 2, 251 + 180 * std::sin(a) - 2}, nullptr, {}, true);
  }
  // Alternate colours so that every pass fills the same outside region anew.
  std::uint32_t colours[] = {0xFFFFFFFFu, 0xFF000000u};
  int i = 0;
  for (auto _ : state) {
    work.floodFill(0, 0, colours[i++ & 1]);
    benchmark::DoNotOptimize(work.pixels());
  }
}

void BM_ScaledCopy768x900To153x180(benchmark::State& state) {
  auto picture = bench::cakePicture();
  for (auto _ : state) {
    auto thumb = picture->scaledCopy(153, 180);
    benchmark::DoNotOptimize(thumb);
  }
}

void BM_BrushStamp(benchmark::State& state) {
  int size = int(state.range(0));
  BitmapData canvas(540, 720), mask(540, 720, true, 0xFF000000u);
  auto brush = bench::discBrush(size, 0x7A3B1Eu);
  int k = 0;
  for (auto _ : state) {
    double x = 100 + (k % 300), y = 100 + (k / 300 % 500);
    ++k;
    canvas.copyPixels(*brush, brush->rect(), {x, y}, &mask, {x, y}, true);
    benchmark::DoNotOptimize(canvas.pixels());
  }
}

void BM_PatternRecompose454x437(benchmark::State& state) {
  BitmapData canvas(454, 437), pattern(454, 437), strokes = canvas;
  for (int y = 0; y < 437; ++y)
    for (int x = 0; x < 454; ++x) pattern.setPixel32(x, y, (x / 8 + y / 8) % 2 ? 0xFF7A3B1Eu : 0xFFF6D7A8u);
  auto brush = bench::discBrush(40, 0xFFFFFFu);
  for (int k = 0; k < 60; ++k) strokes.copyPixels(*brush, brush->rect(), {20.0 + k * 6, 200 + 80 * std::sin(k / 6.0)}, nullptr, {}, true);
  for (auto _ : state) {
    canvas.fillRect(canvas.rect(), 0);
    canvas.copyPixels(pattern, pattern.rect(), {0, 0}, &strokes, {0, 0}, true);
    benchmark::DoNotOptimize(canvas.pixels());
  }
}

BENCHMARK(BM_BevelBlur20Shape500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BevelBlur6Layer540x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BevelBlur8Layer540x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayDraw500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFill502)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledCopy768x900To153x180)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrushStamp)->Arg(12)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatternRecompose454x437)->Unit(benchmark::kMillisecond);

}  // namespace
