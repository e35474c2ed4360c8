#pragma once
// Timers and work queued for the main thread. Both run between frames, in the order they fall due.
#include <functional>
#include <memory>

#include "runtime/event.h"

namespace rt {

// Sends "timer" every delay ms, repeatCount times (0: until stopped), then "timerComplete".
class Timer : public EventDispatcher {
 public:
  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer() override;

  void start();
  void stop();
  void reset();  // stops and sets the count back to 0
  bool running() const { return running_; }
  int currentCount() const { return count_; }
  double delay() const { return delay_; }
  void setDelay(double ms) { delay_ = ms; }
  int repeatCount() const { return repeat_; }

  // Called by the scheduler when this timer is due.
  void fire();
  double dueAt() const { return due_; }

 private:
  double delay_;
  int repeat_;
  int count_ = 0;
  bool running_ = false;
  double due_ = 0;
};

// Calls fn once, delayMs from now, between frames. Returns an id for cancelCall.
std::uint64_t callLater(double delayMs, std::function<void()> fn);
void cancelCall(std::uint64_t id);

// Queues fn for the main thread (safe from any thread); it runs before the next frame.
void postToMain(std::function<void()> fn);

// Fires every timer and delayed call due by now, in due order, then the main-thread queue.
// The player calls this between frames.
void runDue();

// Drops every timer, delayed call and queued item (a new run or test starts clean).
void resetScheduler();

}  // namespace rt
