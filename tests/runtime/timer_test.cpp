/*
 * Drives timers, delayed calls and posted work by ticking a player, so the virtual clock moves
 * frame by frame and no test waits in real time. Each test makes its player before it schedules
 * anything, and callbacks write to a log or counter that is compared at the end.
 */
#include "runtime/timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/player.h"

namespace {

TEST(Timers, FireBetweenFramesInDueOrderOnTheVirtualClock) {
  rt::Player player;
  std::vector<std::string> log;
  rt::Timer every100(100, 3);
  every100.addEventListener(rt::events::TIMER, [&](rt::Event&) {
    log.push_back("t" + std::to_string(every100.currentCount()) + "@" + std::to_string(rt::getTimer()));
  });
  every100.addEventListener(rt::events::TIMER_COMPLETE, [&](rt::Event&) { log.push_back("done"); });
  every100.start();
  rt::callLater(150, [&] { log.push_back("later@" + std::to_string(rt::getTimer())); });
  for (int i = 0; i < 12; ++i) player.tick();  // frames at 0, 41.7, ... 458.3 ms
  // A call runs at the first frame at or after its due time: 100 at 125, 150 at 166. Repeats stay
  // on multiples of 100 and do not drift from the late firing, so 200 gives 208 and 300 gives 333.
  EXPECT_EQ(log, (std::vector<std::string>{"t1@125", "later@166", "t2@208", "t3@333", "done"}));
  EXPECT_FALSE(every100.running());
}

TEST(Timers, StopAndRestartAndForever) {
  rt::Player player;
  int ticks = 0;
  rt::Timer forever(rt::FRAME_MS, 0);
  forever.addEventListener(rt::events::TIMER, [&](rt::Event&) { ++ticks; });
  forever.start();
  for (int i = 0; i < 50; ++i) player.tick();
  // The first tick is at time 0, so fifty ticks span 49 intervals.
  EXPECT_EQ(ticks, 49);  // due times add up exactly as the frames do
  forever.stop();
  int stopped = ticks;
  for (int i = 0; i < 5; ++i) player.tick();
  EXPECT_EQ(ticks, stopped);
  forever.reset();
  EXPECT_EQ(forever.currentCount(), 0);
}

TEST(Timers, CancelledCallsDoNotRunAndPostedWorkRunsBeforeTheNextFrame) {
  rt::Player player;
  std::vector<std::string> log;
  auto id = rt::callLater(10, [&] { log.push_back("cancelled"); });
  rt::cancelCall(id);
  rt::postToMain([&] { log.push_back("posted"); });
  player.tick();
  // The second tick reaches 41.7 ms, past the 10 ms at which the cancelled call was due.
  player.tick();
  EXPECT_EQ(log, (std::vector<std::string>{"posted"}));
}

}  // namespace
