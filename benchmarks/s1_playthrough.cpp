// The cake game as a child plays it: every frame of the scripted playthrough (from the app's start
// through every state and decoration page to the album), updated and drawn, with the median and
// the 99th percentile of a frame (goal: p99 under 4 ms), for the whole run and for scene "main".
#include <benchmark/benchmark.h>

#include "games/s1/S1_Main.h"
#include "s0_session.h"

namespace {

void BM_PlaythroughFrames(benchmark::State& state) {
  s0bench::playthroughFrames(state, "s1-playthrough.script", s0bench::inMain<S1_Main>);
}
BENCHMARK(BM_PlaythroughFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
