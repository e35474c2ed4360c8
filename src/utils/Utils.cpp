/*
 * Keeps deferred calls alive and does the number work behind the static helpers. startTimer parks
 * each timer in a process-wide list that owns it, since callers get no handle back; the timer's
 * completion event posts its own removal from that list. The two position searches share one
 * template and differ only in the comparison passed in.
 */
#include "utils/Utils.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "runtime/timer.h"

namespace {

// The timers of running invocations; each leaves when it has ticked its last.
std::vector<std::unique_ptr<rt::Timer>>& invocations() {
  static auto* timers = new std::vector<std::unique_ptr<rt::Timer>>();
  return *timers;
}

// First finds the best non-NaN value, then collects each position equal to it, so ties are all
// reported: {3, 1, NaN, 1} with less gives 1 and 3.
template <class Better>
std::vector<std::size_t> positionsOfBest(const std::vector<double>& numbers, Better better) {
  std::vector<std::size_t> positions;
  const double* best = nullptr;
  for (const double& n : numbers)
    if (!std::isnan(n) && (!best || better(n, *best))) best = &n;
  if (!best) return positions;
  for (std::size_t i = 0; i < numbers.size(); ++i)
    if (numbers[i] == *best) positions.push_back(i);
  return positions;
}

}  // namespace

void Utils::startTimer(double delayMs, int repeatCount, std::function<void()> tick) {
  auto timer = std::make_unique<rt::Timer>(delayMs, repeatCount);
  rt::Timer* t = timer.get();
  t->addEventListener(rt::events::TIMER, [tick = std::move(tick)](rt::Event&) { tick(); });
  t->addEventListener(rt::events::TIMER_COMPLETE, [t](rt::Event&) {
    // Not while the timer is still dispatching this event.
    rt::postToMain([t] { std::erase_if(invocations(), [t](const auto& p) { return p.get() == t; }); });
  });
  // Moving the owner leaves the timer at its address, so t stays valid here and in the listener.
  invocations().push_back(std::move(timer));
  t->start();
}

double Utils::clamp(double value, double a, double b, bool autoOrder) {
  if (!autoOrder || a <= b) return std::max(a, std::min(b, value));
  return std::max(b, std::min(a, value));
}

std::vector<std::size_t> Utils::getMinimum(const std::vector<double>& numbers) {
  return positionsOfBest(numbers, std::less<double>());
}

std::vector<std::size_t> Utils::getMaximum(const std::vector<double>& numbers) {
  return positionsOfBest(numbers, std::greater<double>());
}
