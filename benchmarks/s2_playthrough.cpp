// The puff tower game as a child plays it: every frame of the scripted playthrough (from the app's
// start through the dough, the chocolate patterns painted stroke by stroke, the tower, the
// decorations and the backgrounds to the album), updated and drawn, with the median and the 99th
// percentile of a frame (goal: p99 under 4 ms), for the whole run, for scene "main" and for the
// frames in which a finger paints a pattern on a puff (one layer of 454 x 437 recomposed a frame).
#include <benchmark/benchmark.h>

#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"
#include "s0_session.h"

namespace {

bool painting() {
  auto* game = s0bench::running<S2_Main>();
  return s0bench::inMain<S2_Main>() && game->stateIs(s2phase::CHOCO) && game->sub().stateIs(s2step::PAINT);
}

void BM_PlaythroughFrames(benchmark::State& state) {
  s0bench::playthroughFrames(state, "s2-playthrough.script", s0bench::inMain<S2_Main>, {{"paint", painting}});
}
BENCHMARK(BM_PlaythroughFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
