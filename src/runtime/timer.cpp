/*
 * Runs timers, delayed calls and posted work from one shared scheduler. start() and callLater()
 * record a due time, and runDue() picks the earliest due entry, runs it and searches again, so a
 * callback may start, stop or cancel others during the pass. The posted queue comes last. Only
 * that queue is locked; the rest belongs to the thread that calls runDue().
 */
#include "runtime/timer.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "runtime/clock.h"

namespace rt {
namespace {

// Timers fire no faster than this, so that a zero delay cannot spin between two frames.
constexpr double MIN_DELAY_MS = 1;

struct DelayedCall {
  std::uint64_t id;
  double due;
  std::function<void()> fn;
};

struct Scheduler {
  std::vector<Timer*> timers;  // running timers, in the order they were started
  std::vector<DelayedCall> calls;
  std::uint64_t nextCallId = 1;
  std::mutex postMutex;
  std::vector<std::function<void()>> posted;
};

Scheduler& scheduler() {
  static Scheduler s;
  return s;
}

void unlist(Timer* t) { std::erase(scheduler().timers, t); }

}  // namespace

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeat_(repeatCount) {}
// The scheduler holds raw pointers, so a timer has to leave the list before its memory goes.
Timer::~Timer() { unlist(this); }

void Timer::start() {
  if (running_) return;
  running_ = true;
  due_ = clock().nowMs() + std::max(delay_, MIN_DELAY_MS);
  scheduler().timers.push_back(this);
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  unlist(this);
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::fire() {
  ++count_;
  // Counts from the previous due time, not from now, so late frames add no drift: with delay 10
  // and due 100, a pass at 125 fires for 100, 110 and 120 and leaves due at 130.
  due_ += std::max(delay_, MIN_DELAY_MS);
  bool last = repeat_ > 0 && count_ >= repeat_;
  if (last) stop();
  Event tick(events::TIMER);
  dispatchEvent(tick);
  if (last) {
    Event done(events::TIMER_COMPLETE);
    dispatchEvent(done);
  }
}

std::uint64_t callLater(double delayMs, std::function<void()> fn) {
  auto& s = scheduler();
  std::uint64_t id = s.nextCallId++;
  s.calls.push_back({id, clock().nowMs() + std::max(delayMs, 0.0), std::move(fn)});
  return id;
}

void cancelCall(std::uint64_t id) {
  std::erase_if(scheduler().calls, [id](const DelayedCall& c) { return c.id == id; });
}

void postToMain(std::function<void()> fn) {
  auto& s = scheduler();
  std::lock_guard lock(s.postMutex);
  s.posted.push_back(std::move(fn));
}

void runDue() {
  auto& s = scheduler();
  double now = clock().nowMs();
  for (;;) {
    // The earliest due of timers and calls; ties go to the one scheduled first.
    Timer* timer = nullptr;
    for (Timer* t : s.timers)
      if (t->dueAt() <= now && (!timer || t->dueAt() < timer->dueAt())) timer = t;
    auto call = s.calls.end();
    for (auto it = s.calls.begin(); it != s.calls.end(); ++it)
      if (it->due <= now && (call == s.calls.end() || it->due < call->due)) call = it;
    if (!timer && call == s.calls.end()) break;
    if (timer && (call == s.calls.end() || timer->dueAt() <= call->due)) {
      timer->fire();
    } else {
      // fn may add or cancel calls and so reallocate the vector; it is moved out and its entry
      // erased before it runs.
      auto fn = std::move(call->fn);
      s.calls.erase(call);
      fn();
    }
  }
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(s.postMutex);
    // Taken under the lock but run after its release, because fn may itself call postToMain();
    // what it posts waits for the next runDue().
    posted.swap(s.posted);
  }
  for (auto& fn : posted) fn();
}

void resetScheduler() {
  auto& s = scheduler();
  s.timers.clear();
  s.calls.clear();
  std::lock_guard lock(s.postMutex);
  s.posted.clear();
}

}  // namespace rt
