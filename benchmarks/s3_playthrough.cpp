// The chocolate game as a child plays it: every frame of the scripted playthrough (from the app's
// start through the shapes, the mould, the cold and the release, three chocolates decorated with
// pen and items and placed on a background, to the album), updated and drawn, with the median and
// the 99th percentile of a frame (goal: p99 under 4 ms), for the whole run, for scene "main" and
// for the frames in which the pen draws on a chocolate (its shading laid on as the finger lifts); and the three heavy steps of its frames on their own (goal: each under 5 ms):
// filling a drawn outline, shading a cavity and shading a released chocolate.
#include <benchmark/benchmark.h>

#include <cmath>

#include "games/s3/S3_Main.h"
#include "games/s3/S3_Sub.h"
#include "runtime/shape.h"
#include "s0_session.h"

namespace {

bool penOnChocolate() {
  auto* game = s0bench::running<S3_Main>();
  return s0bench::inMain<S3_Main>() && game->stateIs(S3_Main::PHASE_DECO) &&
         game->stateIs(S3_Sub::STEP_PAINT, S3_Main::STEP_SLOT);
}

void BM_PlaythroughFrames(benchmark::State& state) {
  s0bench::playthroughFrames(state, "s3-playthrough.script", s0bench::inMain<S3_Main>, {{"pen", penOnChocolate}});
}
BENCHMARK(BM_PlaythroughFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// A large ring of pen, as a child draws it around most of the board.
rt::BitmapData outline() {
  rt::BitmapData shape(500, 500);
  rt::Shape ring;
  ring.graphics().lineStyle(4, S3_Main::SHAPE_COLOR);
  ring.graphics().drawCircle(250, 250, 220);
  shape.draw(ring);
  return shape;
}

void BM_FillOutline(benchmark::State& state) {
  const rt::BitmapData drawn = outline();
  for (auto _ : state) {
    state.PauseTiming();
    rt::BitmapData shape = drawn;
    state.ResumeTiming();
    benchmark::DoNotOptimize(S3_Sub::fillOutline(shape));
  }
}
BENCHMARK(BM_FillOutline)->Unit(benchmark::kMillisecond);

void shading(benchmark::State& state, const rt::BitmapFilter& filter) {
  rt::BitmapData filled = outline();
  S3_Sub::fillOutline(filled);
  for (auto _ : state) {
    state.PauseTiming();
    rt::BitmapData picture = filled;
    state.ResumeTiming();
    benchmark::DoNotOptimize(S3_Sub::shade(picture, filter));
  }
}

void BM_MoldBevel(benchmark::State& state) { shading(state, *S3_Main::MOLD_FILTER()); }
void BM_ChocoBevel(benchmark::State& state) { shading(state, *S3_Main::CHOCO_FILTER()); }
BENCHMARK(BM_MoldBevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChocoBevel)->Unit(benchmark::kMillisecond);

}  // namespace
