/*
 * Keeps the run's clock and random engine in function-local statics, so each is built at first
 * use, whatever the order of static initialization. The engine starts from a fixed seed, so an
 * unseeded run draws the same numbers each time.
 */
#include "runtime/clock.h"

#include <chrono>
#include <random>

namespace rt {
namespace {

std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::shared_ptr<Clock>& currentClock() {
  static std::shared_ptr<Clock> c = std::make_shared<VirtualClock>();
  return c;
}

std::mt19937_64& engine() {
  static std::mt19937_64 e(24);
  return e;
}

}  // namespace

RealClock::RealClock() : startNs_(steadyNs()) {}
double RealClock::nowMs() const { return double(steadyNs() - startNs_) / 1e6; }

Clock& clock() { return *currentClock(); }
// c must not be null, because clock() dereferences it unchecked. A reference taken from clock()
// earlier may dangle once the old clock is released here.
void setClock(std::shared_ptr<Clock> c) { currentClock() = std::move(c); }

double random() {
  // 53 random bits give every double of [0, 1) on the grid of 2^-53.
  return double(engine()() >> 11) * 0x1.0p-53;
}

void seedRandom(std::uint64_t seed) { engine().seed(seed); }

}  // namespace rt
