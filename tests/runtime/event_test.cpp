/*
 * Checks when listeners run and what a dispatch returns. Enter-frame listeners are registered on
 * single objects, yet one dispatchEnterFrame call runs those of different objects, so the tests
 * add, remove or destroy listeners around such calls and compare a log or a count. The last test
 * sends events straight to one object.
 */
#include "runtime/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display_object.h"
#include "runtime/shape.h"

namespace {

struct FrameLog {
  std::vector<std::string> calls;
};

TEST(EnterFrame, ListenersRunInRegistrationOrderAcrossObjects) {
  FrameLog log;
  rt::Shape a, b;  // neither is on any stage
  a.addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) { log.calls.push_back("a1"); });
  b.addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) { log.calls.push_back("b1"); });
  a.addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) { log.calls.push_back("a2"); });
  rt::dispatchEnterFrame();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(EnterFrame, AddedDuringDispatchRunsFromTheNextFrame) {
  FrameLog log;
  rt::Shape a;
  // Without this flag the second frame would register another "late" listener.
  bool added = false;
  a.addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) {
    log.calls.push_back("first");
    if (!added) {
      added = true;
      a.addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) { log.calls.push_back("late"); });
    }
  });
  rt::dispatchEnterFrame();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first"}));
  rt::dispatchEnterFrame();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(EnterFrame, RemovedDuringDispatchIsNotCalledAgain) {
  FrameLog log;
  rt::Shape a, b;
  // Declared ahead of the first listener, which captures it by reference, because the id is known
  // only once b registers. a runs first and removes b's listener before its turn in the same
  // frame; the second frame removes an id that is already gone.
  rt::ListenerId second = 0;
  a.addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) {
    log.calls.push_back("a");
    b.removeEventListener(second);
  });
  second = b.addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) { log.calls.push_back("b"); });
  rt::dispatchEnterFrame();
  rt::dispatchEnterFrame();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "a"}));
}

TEST(EnterFrame, ListenerMayRemoveItselfAndDestroyedOwnersLeave) {
  int calls = 0;
  {
    rt::Shape gone;
    gone.addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) { ++calls; });
  }
  rt::Shape a;
  rt::ListenerId self = 0;
  self = a.addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) {
    ++calls;
    a.removeEventListener(self);
  });
  rt::dispatchEnterFrame();
  rt::dispatchEnterFrame();
  EXPECT_EQ(calls, 1);
}

TEST(Dispatch, PreventDefaultOnlyForCancelableEvents) {
  rt::Shape a;
  a.addEventListener("x", [](rt::Event& e) { e.preventDefault(); });
  // Events are not cancelable unless asked for, and dispatchEvent returns false only when the
  // default was really prevented.
  rt::Event plain("x"), cancelable("x", true);
  EXPECT_TRUE(a.dispatchEvent(plain));
  EXPECT_FALSE(a.dispatchEvent(cancelable));
}

}  // namespace
