// The puff tower game as a child plays it: every frame of the scripted playthrough (from the app's
// start through the dough, the chocolate patterns painted stroke by stroke, the tower, the
// decorations and the backgrounds to the album), updated and drawn, with the median and the 99th
// percentile of a frame (goal: p99 under 4 ms), for the whole run and for scene "main".
#include <benchmark/benchmark.h>

#include "framework/Sub.h"
#include "games/s2/S2_Main.h"
#include "s0_session.h"

namespace {

bool inGame() {
  auto* game = dynamic_cast<S2_Main*>(Sub::scene.get());
  return game && game->scene() == SubGameShell::SCENE_MAIN;
}

void BM_PlaythroughFrames(benchmark::State& state) { s0bench::playthroughFrames(state, "s2-playthrough.script", inGame); }
BENCHMARK(BM_PlaythroughFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
