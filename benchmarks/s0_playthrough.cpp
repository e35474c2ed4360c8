// The cupcake game as a child plays it: every frame of the scripted playthrough (from the app's
// start through every state of the game to the album), updated and drawn, with the median and the
// 99th percentile of a frame (goal: p99 under 4 ms), for the whole run and for the game's own
// scene "main". And one frame of the pen in the game while the finger crossed 300 px since the
// last frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "framework/Sub.h"
#include "games/s0/S0_Main.h"
#include "runtime/bitmap_data.h"
#include "runtime/renderer.h"
#include "s0_session.h"

namespace {

double percentile(std::vector<double> ms, double p) {
  std::sort(ms.begin(), ms.end());
  return ms[std::size_t(p * double(ms.size() - 1))];
}

bool inGame() {
  auto* game = dynamic_cast<S0_Main*>(Sub::scene.get());
  return game && game->scene() == SubGameShell::SCENE_MAIN;
}

void BM_PlaythroughFrames(benchmark::State& state) {
  std::vector<double> all, game;
  for (auto _ : state) {
    s0bench::App app;
    rt::BitmapData screen(768, 1024);
    all.clear();
    game.clear();
    while (app.frame() < app.lastFrame()) {
      auto t0 = std::chrono::steady_clock::now();
      app.step();
      rt::renderStage(app.stage(), screen);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      all.push_back(ms);
      if (inGame()) game.push_back(ms);
    }
  }
  state.counters["frames"] = double(all.size());
  state.counters["median_ms"] = percentile(all, 0.5);
  state.counters["p99_ms"] = percentile(all, 0.99);
  state.counters["max_ms"] = percentile(all, 1);
  state.counters["game_frames"] = double(game.size());
  state.counters["game_median_ms"] = percentile(game, 0.5);
  state.counters["game_p99_ms"] = percentile(game, 0.99);
}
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
