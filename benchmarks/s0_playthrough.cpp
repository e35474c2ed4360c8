// The cupcake game as a child plays it: every frame of the scripted playthrough (from the app's
// start through every state of the game to the album), updated and drawn, with the median and the
// 99th percentile of a frame (goal: p99 under 4 ms), for the whole run and for the game's own
// scene "main". And one frame of the pen in the game while the finger crossed 300 px since the
// last frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/AppMain.h"
#include "games/s0/S0_Main.h"
#include "runtime/bitmap_data.h"
#include "runtime/renderer.h"
#include "s0_session.h"

namespace {

bool inGame() {
  AppMain* app = AppMain::ins();
  auto* game = app ? dynamic_cast<S0_Main*>(app->sub().scene.get()) : nullptr;
  return game && game->scene() == SubGameShell::SCENE_MAIN;
}

void BM_PlaythroughFrames(benchmark::State& state) { s0bench::playthroughFrames(state, "s0-playthrough.script", inGame); }
BENCHMARK(BM_PlaythroughFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// The playthrough has the pink pen in hand from this frame on.
constexpr int PEN_CHOSEN = 812;

void BM_PenFrameFast300InGame(benchmark::State& state) {
  s0bench::App app;
  app.playTo(PEN_CHOSEN);
  rt::BitmapData screen(768, 1024);
  app.stage().pointerPress(200, 400);
  app.player().tick();
  bool across = true;
  for (auto _ : state) {
    // 240 across and 180 down: 300 px in one frame, back and forth over the cupcake.
    app.stage().pointerMove(across ? 440 : 200, across ? 580 : 400);
    across = !across;
    app.player().tick();
    rt::renderStage(app.stage(), screen);
  }
  app.stage().pointerRelease(200, 400);
  app.player().tick();
}
BENCHMARK(BM_PenFrameFast300InGame)->Unit(benchmark::kMillisecond);

}  // namespace
