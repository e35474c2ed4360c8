// Per-frame cost of the effects the screens run beside their own logic: 2,000 live particles
// advanced by the shared driver and drawn on a 768 x 1024 stage, and 200 running tweens. The
// advance and the drawing of particles are also timed alone, to see which dominates.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/CParticle.h"
#include "runtime/bitmap_data.h"
#include "runtime/player.h"
#include "runtime/renderer.h"
#include "runtime/shape.h"
#include "utils/Interpolation.h"

namespace {

constexpr int LIVE_PARTICLES = 2000;
constexpr int LIFE = 40;                                   // frames
constexpr int PER_FRAME = LIVE_PARTICLES / (LIFE + 1) + 1;  // keeps about 2,000 alive
constexpr int TWEENS = 200;

// Soft dots like the tap particles: a disc that fades towards its rim.
std::vector<rt::BitmapDataPtr> dots() {
  std::vector<rt::BitmapDataPtr> out;
  for (std::uint32_t rgb : {0xFF6699u, 0xFFCC33u, 0x66CCFFu, 0x99EE66u}) {
    auto b = std::make_shared<rt::BitmapData>(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        double d = std::hypot(x - 15.5, y - 15.5) / 16;
        if (d < 1) b->setPixel32(x, y, (std::uint32_t((1 - d) * 255) << 24) | rgb);
      }
    out.push_back(b);
  }
  return out;
}

struct ParticleScene {
  ParticleScene() {
    player.stage().addChild(layer);
    CParticle::init(&player.stage());
    for (int i = 0; i < LIFE + 1; ++i) frame();  // up to the steady number of live particles
  }
  ~ParticleScene() { CParticle::init(nullptr); }
  void emit() { emitter.create(384, 512, PER_FRAME, images, *layer); }
  void frame() {
    emit();
    player.tick();
  }

  rt::Player player;
  std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
  std::vector<rt::BitmapDataPtr> images = dots();
  // As the title's taps (speed 6 to 12, start 0 to 24, scale 0.2 to 0.6, alpha 1 to 0), but
  // longer lived, so that the screen holds 2,000 at once.
  CParticle emitter{0, 360, 6, 12, 0, 24, CVector2D(0, 0), LIFE, LIFE, 0.2, 0.6, 1, 0};
  rt::BitmapData screen{768, 1024, false};
};

void BM_ParticlesAdvanceAndDraw(benchmark::State& state) {
  ParticleScene s;
  for (auto _ : state) {
    s.frame();
    rt::renderStage(s.player.stage(), s.screen);
  }
  state.counters["live"] = double(s.emitter.list().size());
}
BENCHMARK(BM_ParticlesAdvanceAndDraw)->Unit(benchmark::kMillisecond);

void BM_ParticlesAdvanceOnly(benchmark::State& state) {
  ParticleScene s;
  for (auto _ : state) s.frame();
  state.counters["live"] = double(s.emitter.list().size());
}
BENCHMARK(BM_ParticlesAdvanceOnly)->Unit(benchmark::kMillisecond);

void BM_RunningTweens(benchmark::State& state) {
  rt::Player player;
  std::vector<std::shared_ptr<rt::Shape>> pieces;
  for (int i = 0; i < TWEENS; ++i) {
    auto piece = std::make_shared<rt::Shape>();
    piece->graphics().beginFill(0xFFCC6699);
    piece->graphics().drawRect(0, 0, 40, 40);
    player.stage().addChild(piece);
    pieces.push_back(piece);
  }
  // The three modes side by side, long enough that all 200 run at every measured frame.
  const char* modes[] = {Interpolation::TIME, Interpolation::FRAME, Interpolation::RATIO};
  const double values[] = {1e9, 1e9, 0.01};
  for (int i = 0; i < TWEENS; ++i) {
    Interpolation::create(pieces[i], rt::Point{double(i % 700), double(i * 5 % 1000)},
                          rt::Point{1.5, 0.5}, 90, 0.2, modes[i % 3], values[i % 3]);
    Interpolation::list().back()->ratioLoop = 1 << 30;
  }
  for (auto _ : state) player.tick();
  state.counters["running"] = double(Interpolation::list().size());
  Interpolation::list().clear();
}
BENCHMARK(BM_RunningTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
