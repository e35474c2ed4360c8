#pragma once
// Time and chance. Both are injectable: a run under test uses a virtual clock that moves exactly
// one frame (1000/24 ms) per frame and a seeded random, so every run repeats exactly.
#include <cstdint>
#include <memory>

namespace rt {

inline constexpr double FRAME_RATE = 24;
inline constexpr double FRAME_MS = 1000.0 / FRAME_RATE;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;  // since the run started
};

class VirtualClock : public Clock {
 public:
  double nowMs() const override { return now_; }
  void advance(double ms) { now_ += ms; }

 private:
  double now_ = 0;
};

class RealClock : public Clock {
 public:
  RealClock();
  double nowMs() const override;

 private:
  std::int64_t startNs_;
};

// The run's clock; a virtual one until a host installs another.
Clock& clock();
void setClock(std::shared_ptr<Clock> c);
// Whole milliseconds since start, the value the app calls "now".
inline int getTimer() { return int(clock().nowMs()); }

// Uniform in [0, 1).
double random();
void seedRandom(std::uint64_t seed);

}  // namespace rt
