// The tour that ./run plays where there is no display: the first-run guide, the title and its
// carousel turning from shop to shop, the option panel, each sub-game's title and how-to pages and
// the home dialog. Every frame updated and drawn, with the median, the 99th percentile (goal 4 ms)
// and the slowest (goal 16 ms) of a frame, for the whole run, the frames of the title and those of
// a sub-game's own scene "main" (the kitchen behind the home dialog).
#include <benchmark/benchmark.h>

#include "app/AppMain.h"
#include "framework/SubScene.h"
#include "framework/Sub.h"
#include "s0_session.h"

namespace {

// The title shows while no sub-game runs.
bool onTitle() {
  AppMain* app = AppMain::ins();
  return app && !app->sub().scene;
}

bool inSubGame() { return s0bench::inMain<SubScene>(); }

void BM_TourFrames(benchmark::State& state) {
  s0bench::playthroughFrames(state, "tour.script", inSubGame, {{"title", onTitle}});
}
BENCHMARK(BM_TourFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
