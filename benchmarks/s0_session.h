#pragma once
// The app as the headless host runs it, for the cupcake game's benchmarks: the committed library,
// the virtual clock, a storage folder of its own, and a gallery server address on loopback where
// nothing answers. The playthrough's input script drives it frame by frame.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/input_script.h"
#include "host/session.h"
#include "runtime/stage.h"

namespace s0bench {

class App {
 public:
  App() : storage_(std::filesystem::temp_directory_path() / ("fetelune_bench_s0_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    auto started = host::startSession({FETELUNE_SOURCE_DIR "/assets", storage_, true, 24, "http://127.0.0.1:9"});
    auto script = host::readScript(FETELUNE_SOURCE_DIR "/docs/screens/s0-playthrough.script");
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

}  // namespace s0bench
