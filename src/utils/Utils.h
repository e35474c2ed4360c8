#pragma once
// Small static helpers: deferred calls on timers, clamping, shuffling, and the positions of the
// smallest and largest numbers of an array.
#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/clock.h"

class Utils {
 public:
  static constexpr std::size_t MAX_INVOKE_ARGS = 10;

  // Calls fn(args...) every delayMs, repeatCount times (0: without end), between frames.
  template <class Fn, class... Args>
  static void invoke(double delayMs, int repeatCount, Fn fn, Args... args) {
    static_assert(sizeof...(Args) <= MAX_INVOKE_ARGS, "invoke passes at most ten arguments");
    startTimer(delayMs, repeatCount, [fn = std::move(fn), tuple = std::make_tuple(std::move(args)...)]() {
      std::apply(fn, tuple);
    });
  }
  // The same, handing fn the one array args itself, so that changes it makes are seen next time.
  template <class Array, class Fn>
  static void invoke2(double delayMs, int repeatCount, Fn fn, Array args) {
    startTimer(delayMs, repeatCount, [fn = std::move(fn), args = std::move(args)]() mutable { fn(args); });
  }

  // Bounds in either order unless autoOrder is false; then a > b always gives a.
  static double clamp(double value, double a, double b, bool autoOrder = true);

  // Swaps each position in turn with one drawn from the whole array.
  template <class T>
  static void shuffleArray(std::vector<T>& array) {
    for (std::size_t i = 0; i < array.size(); ++i) {
      std::size_t j = std::size_t(rt::random() * double(array.size()));
      std::swap(array[i], array[j]);
    }
  }

  // Every position holding the smallest (largest) number, ascending; empty for an empty array.
  // NaN is never the smallest or largest.
  static std::vector<std::size_t> getMinimum(const std::vector<double>& numbers);
  static std::vector<std::size_t> getMaximum(const std::vector<double>& numbers);

 private:
  static void startTimer(double delayMs, int repeatCount, std::function<void()> tick);
};
