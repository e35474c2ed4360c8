#pragma once
// The app as the headless host runs it, for the sub-games' benchmarks: the committed library, the
// virtual clock, a storage folder of its own, and a gallery server address on loopback where
// nothing answers. A playthrough's input script drives it frame by frame.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/AppMain.h"
#include "games/shell/SubGameShell.h"
#include "host/input_script.h"
#include "host/session.h"
#include "runtime/bitmap_data.h"
#include "runtime/renderer.h"
#include "runtime/stage.h"

namespace s0bench {

class App {
 public:
  explicit App(const std::string& scriptName = "s0-playthrough.script")
      : storage_(std::filesystem::temp_directory_path() / ("fetelune_bench_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    auto started = host::startSession(
        {.assets = FETELUNE_SOURCE_DIR "/assets", .storage = storage_, .seed = 24, .server = "http://127.0.0.1:9"});
    auto script = host::readScript(FETELUNE_SOURCE_DIR "/docs/screens/" + scriptName);
    if (!started || !script) {
      std::fprintf(stderr, "%s\n", (!started ? started.error() : script.error()).c_str());
      std::exit(1);
    }
    session_ = std::move(started).value();
    script_ = std::move(script).value();
  }
  ~App() {
    session_.reset();
    std::filesystem::remove_all(storage_);
  }

  rt::Player& player() { return *session_->player; }
  rt::Stage& stage() { return session_->player->stage(); }
  int frame() const { return frame_; }
  // The frame of the script's last command.
  int lastFrame() const { return script_.empty() ? 0 : script_.back().frame; }

  // The script's touches of the next frame, then its tick.
  void step() {
    ++frame_;
    for (; next_ < script_.size() && script_[next_].frame == frame_; ++next_) {
      const host::ScriptCommand& c = script_[next_];
      using A = host::ScriptCommand::Action;
      if (c.action == A::Down) stage().pointerPress(c.x, c.y);
      if (c.action == A::Move) stage().pointerMove(c.x, c.y);
      if (c.action == A::Up) stage().pointerRelease(c.x, c.y);
    }
    player().tick();
  }
  const std::filesystem::path& storage() const { return storage_; }
  // Plays the script up to and including frame f.
  void playTo(int f) {
    while (frame_ < f) step();
  }

 private:
  std::filesystem::path storage_;
  std::unique_ptr<host::Session> session_;
  std::vector<host::ScriptCommand> script_;
  std::size_t next_ = 0;
  int frame_ = 0;
};

inline double percentile(std::vector<double> ms, double p) {
  if (ms.empty()) return 0;  // a part the run never reached
  std::sort(ms.begin(), ms.end());
  return ms[std::size_t(p * double(ms.size() - 1))];
}

// The running sub-game if it is a Game, else null.
template <class Game>
Game* running() {
  AppMain* app = AppMain::ins();
  return app ? dynamic_cast<Game*>(app->sub().scene.get()) : nullptr;
}

// The running sub-game is a Game in scene "main".
template <class Game>
bool inMain() {
  auto* game = running<Game>();
  return game && game->scene() == SubGameShell::SCENE_MAIN;
}

// Every frame of a playthrough updated and drawn: the median, the 99th percentile (goal 4 ms) and
// the slowest (goal 16 ms) of a frame, for the whole run, for the frames in which inGame holds,
// and for each named part of the game (counters "<name>_frames" and "<name>_p99_ms") in whose
// frames its test holds.
using FrameParts = std::vector<std::pair<std::string, std::function<bool()>>>;
inline void playthroughFrames(benchmark::State& state, const std::string& scriptName,
                              const std::function<bool()>& inGame, const FrameParts& parts = {}) {
  std::vector<double> all, game;
  std::vector<std::vector<double>> inPart(parts.size());
  for (auto _ : state) {
    App app(scriptName);
    rt::BitmapData screen(768, 1024);
    all.clear();
    game.clear();
    for (auto& frames : inPart) frames.clear();
    while (app.frame() < app.lastFrame()) {
      auto t0 = std::chrono::steady_clock::now();
      app.step();
      rt::renderStage(app.stage(), screen);
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      all.push_back(ms);
      if (inGame()) game.push_back(ms);
      for (std::size_t k = 0; k < parts.size(); ++k)
        if (parts[k].second()) inPart[k].push_back(ms);
    }
  }
  state.SetLabel("goal p99_ms <= 4, max_ms <= 16");
  state.counters["frames"] = double(all.size());
  state.counters["median_ms"] = percentile(all, 0.5);
  state.counters["p99_ms"] = percentile(all, 0.99);
  state.counters["max_ms"] = percentile(all, 1);
  state.counters["game_frames"] = double(game.size());
  state.counters["game_median_ms"] = percentile(game, 0.5);
  state.counters["game_p99_ms"] = percentile(game, 0.99);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    state.counters[parts[k].first + "_frames"] = double(inPart[k].size());
    state.counters[parts[k].first + "_p99_ms"] = percentile(inPart[k], 0.99);
  }
}

}  // namespace s0bench
