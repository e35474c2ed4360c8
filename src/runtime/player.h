#pragma once
// Runs the shown tree one frame at a time. One tick, always in this order:
//   0. in a lockstep run, waits until every transfer and picture decode begun before this tick
//      has finished (a transfer at most LOCKSTEP_WAIT, then it fails as timed out), so that its
//      outcome arrives in step 1 of this tick whatever the socket's timing; transfers are handed
//      over in the order they were started;
//   1. timers, delayed calls and work posted from other threads that are due, in due order;
//   2. playheads: every playing clip on the stage moves one frame (tree order, parents first),
//      timeline children enter and leave; a clip that arrived at a frame since the last tick and
//      has not run that frame's script yet (new clips, code gotos) stays where it is;
//   3. per-frame events, to every listener in the order it was added;
//   4. frame scripts of every clip on the stage that arrived at a frame, in tree order, again
//      until none is left (scripts may move playheads);
//   5. the frame count grows and a virtual clock moves on by exactly 1000/24 ms.
// Input from a host (pointer, keys, text, activation) is fed to the stage between ticks, and the
// host draws the stage after a tick.
#include <chrono>
#include <cstdint>
#include <memory>

#include "runtime/clock.h"
#include "runtime/stage.h"

namespace rt {

class Player {
 public:
  struct Options {
    bool virtualClock = true;  // false: the wall clock (the window host)
    bool lockstep = false;     // headless runs: background work arrives at fixed frames
    std::uint64_t seed = 24;
    int width = 768, height = 1024;
  };
  Player();
  explicit Player(const Options& options);
  ~Player();

  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
  std::uint64_t frameCount() const { return frames_; }
  void tick();

  static constexpr std::chrono::milliseconds LOCKSTEP_WAIT{5000};

 private:
  std::shared_ptr<Stage> stage_;
  std::shared_ptr<VirtualClock> virtualClock_;
  bool lockstep_;
  std::uint64_t frames_ = 0;
};

}  // namespace rt
