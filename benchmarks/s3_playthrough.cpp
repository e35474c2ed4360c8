// The chocolate game as a child plays it: every frame of the scripted playthrough (from the app's
// start through the shapes, the mould, three chocolates decorated with pen and items, the placing,
// to the album), updated and drawn, with the median and the 99th percentile of a frame (goal: p99
// under 4 ms), for the whole run, for scene "main", and for the frames in which the pen draws on
// a chocolate (each stroke's shading is laid on in the frame the finger lifts).
#include <benchmark/benchmark.h>

#include "framework/Sub.h"
#include "games/s3/S3_Main.h"
#include "games/s3/S3_Sub.h"
#include "s0_session.h"

namespace {

S3_Main* inGame() {
  auto* game = dynamic_cast<S3_Main*>(Sub::scene.get());
  return game && game->scene() == SubGameShell::SCENE_MAIN ? game : nullptr;
}

bool penOnChocolate() {
  auto* game = inGame();
  return game && game->stateIs(S3_Main::PHASE_DECO) && game->stateIs(S3_Sub::STEP_PAINT, S3_Main::STEP_SLOT);
}

void BM_PlaythroughFrames(benchmark::State& state) {
  s0bench::playthroughFrames(state, "s3-playthrough.script", [] { return inGame() != nullptr; },
                             {{"pen", penOnChocolate}});
}
BENCHMARK(BM_PlaythroughFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
