#pragma once
// Two-finger gestures from raw touch points: while two fingers are down, each movement becomes
// rotate, zoom and pan events on the stage, each relative to the previous movement.
#include <cstdint>
#include <vector>

#include "runtime/geom.h"
#include "runtime/stage.h"

namespace host {

class TwoFingerGestures {
 public:
  // Finger positions in stage pixels; ids are the device's.
  void down(std::int64_t id, rt::Point p, rt::Stage& stage);
  void move(std::int64_t id, rt::Point p, rt::Stage& stage);
  void up(std::int64_t id, rt::Stage& stage);

 private:
  struct Finger {
    std::int64_t id;
    rt::Point p;
  };
  bool pair() const { return fingers_.size() >= 2; }
  // Sends the event of each quantity that changed since the pair's last position.
  void send(rt::Stage& stage, rt::GesturePhase phase, double rotation, double scale, rt::Point offset);

  std::vector<Finger> fingers_;  // in the order they came down; the first two make the gesture
};

}  // namespace host
