// The per-frame loop of frame objects: pointer derivations, scenes, states, events and clean-up.
#include <cmath>

#include "frame_fixture.h"
#include "runtime/browser.h"
#include "runtime/parental_gate.h"
#include "runtime/system.h"

namespace {

using frame_test::App;
using frame_test::FrameTest;
using frame_test::ManualClock;
using frame_test::Sub;
using Strings = std::vector<std::string>;

// ---- construction ----

TEST_F(FrameTest, JoinsTheTopAsItsLastChildWithAFullLogAndAFreshPointer) {
  // With a child already there, being last differs from being first.
  top->addChild(std::make_shared<rt::Sprite>());
  App app(top, log, "");
  EXPECT_EQ(top->getChildAt(top->numChildren() - 1), app.node());
  EXPECT_EQ(app.mouseLog().size(), 30u);
  EXPECT_EQ(app.scene(), "init");
  // NaN stands for no touch so far. Comparisons with it are false, so a time limit measured from
  // it is not exceeded.
  EXPECT_TRUE(std::isnan(app.mouseDownTime()));
  EXPECT_EQ(app.prevReleaseTime(), 0);
}

struct PlatformCase {
  std::string os, platform;
  bool android, ios;
};

// The letter's case matters: "Windows 10" is windows, but "windows" falls to "and", as do Linux
// and an empty description. Each App is built after the description is set.
TEST_F(FrameTest, PlatformFollowsTheFirstLetterOfTheOsDescription) {
  const PlatformCase cases[] = {{"iPhone OS 7.1", "ios", false, true},
                                {"Windows 10", "windows", false, false},
                                {"Linux 6.1", "and", true, false},
                                {"windows", "and", true, false},
                                {"", "and", true, false}};
  // The description is global to the process, so the old one is put back for later tests. The loop
  // uses EXPECT, which carries on after a failure and so still reaches that line.
  const std::string saved = rt::osDescription();
  for (const auto& c : cases) {
    rt::setOsDescription(c.os);
    App app(top, log, "");
    EXPECT_EQ(app.os(), c.os);
    EXPECT_EQ(app.platform(), c.platform) << c.os;
    EXPECT_EQ(app.isAndroid(), c.android) << c.os;
    EXPECT_EQ(app.isIOS(), c.ios) << c.os;
  }
  rt::setOsDescription(saved);
}

// ---- pointer ----

TEST_F(FrameTest, PointerDerivationsOnTheFramesAfterATouchDown) {
  App app(top, log, "");
  ticks();
  player.stage().pointerPress(100, 100);
  ticks();  // frame 1 of the touch: one log entry
  EXPECT_TRUE(app.mouseTrigger());
  // The log was full at construction; the touch restarts it with a single entry. Velocity needs
  // two entries and the flick three, so both are zero here.
  EXPECT_EQ(app.mouseLog().size(), 1u);
  EXPECT_FALSE(app.mousePosPrev());
  EXPECT_EQ(app.mouseVel(), (rt::Point{0, 0}));
  EXPECT_EQ(app.mouseFlickVel(), (rt::Point{0, 0}));
  EXPECT_EQ(app.mouseDrag(), (rt::Point{0, 0}));

  player.stage().pointerMove(110, 104);
  ticks();  // frame 2: a velocity, but no flick yet
  EXPECT_FALSE(app.mouseTrigger());
  EXPECT_EQ(*app.mousePosPrev(), (rt::Point{100, 100}));
  EXPECT_EQ(app.mouseVel(), (rt::Point{10, 4}));
  EXPECT_EQ(app.mouseAccel(), (rt::Point{10, 4}));
  EXPECT_EQ(app.mouseFlickVel(), (rt::Point{0, 0}));
  EXPECT_EQ(app.mouseDrag(), (rt::Point{10, 4}));

  player.stage().pointerMove(130, 100);
  ticks();  // frame 3: the flick over the last two frames
  EXPECT_EQ(app.mouseVel(), (rt::Point{20, -4}));
  EXPECT_EQ(app.mouseVelPrev(), (rt::Point{10, 4}));
  EXPECT_EQ(app.mouseAccel(), (rt::Point{10, -8}));
  // The expected flick is the newest position minus the one two frames earlier, divided by three:
  // (130 - 100) / 3 = 10. On the release frame it is (170 - 110) / 3 = 20 and (100 - 104) / 3 =
  // -4/3.
  EXPECT_EQ(app.mouseFlickVel(), (rt::Point{10, 0}));
  EXPECT_EQ(app.mouseDrag(), (rt::Point{30, 0}));
  // The length adds up the size of each step per axis, so y gives 4 + 4 = 8 although the drag
  // itself is back at 0.
  EXPECT_EQ(app.mouseDragLength(), (rt::Point{30, 8}));
  EXPECT_EQ(app.mouseDownPos(), (rt::Point{100, 100}));

  // The finger lifts 40 px further on. The flick takes in that last step, while the drag stays at
  // 30 and does not become 70.
  player.stage().pointerRelease(170, 100);
  ticks();  // release frame: the drag of the last frame down stays
  EXPECT_TRUE(app.mouseRelease());
  EXPECT_FALSE(app.mouseDown());
  EXPECT_EQ(app.mouseDrag(), (rt::Point{30, 0}));
  EXPECT_EQ(app.mouseFlickVel(), (rt::Point{20, -4.0 / 3}));
  EXPECT_TRUE(app.mouseFlickedX());
  EXPECT_FALSE(app.mouseFlickedY());
  ticks();
  EXPECT_FALSE(app.mouseRelease());
  EXPECT_FALSE(app.mouseFlickedX());
}

// Forty frames log x from 1 to 40, and entries past the thirtieth drop off the old end, so the
// oldest left is 40 - 30 + 1 = 11.
TEST_F(FrameTest, TheLogKeepsThirtyEntriesNewestFirst) {
  App app(top, log, "");
  player.stage().pointerPress(0, 0);
  for (int i = 1; i <= 40; ++i) {
    player.stage().pointerMove(i, 0);
    ticks();
  }
  ASSERT_EQ(app.mouseLog().size(), 30u);
  EXPECT_EQ(app.mouseLog().front().x, 40);
  EXPECT_EQ(app.mouseLog().back().x, 11);
}

// Trigger and release come from comparing the finger's state between frames, and here it is up on
// both. The two positions are still recorded, so code that waits for mouseTrigger does not see
// such a quick tap.
TEST_F(FrameTest, ATouchWithinOneGapGivesNeitherTriggerNorRelease) {
  App app(top, log, "");
  ticks();
  player.stage().pointerPress(10, 10);
  player.stage().pointerRelease(12, 10);
  ticks();
  EXPECT_FALSE(app.mouseTrigger());
  EXPECT_FALSE(app.mouseRelease());
  EXPECT_EQ(app.mousePos(), (rt::Point{12, 10}));
  EXPECT_EQ(app.mouseDownPos(), (rt::Point{10, 10}));
}

struct MovedCase {
  double heldMs;
  rt::Point to;
  bool moved;
};

// Both limits are exclusive, and each case tests one with the other at zero. A drag of (30, 40) is
// exactly 50 px long and does not count; (30, 41) is about 50.8 and does.
TEST_F(FrameTest, MovedMeansHeldOver200MsOrDraggedOver50Px) {
  const MovedCase cases[] = {{200, {0, 0}, false}, {201, {0, 0}, true},
                             {0, {30, 40}, false},  {0, {30, 41}, true}};
  for (const auto& c : cases) {
    ManualClock clock;
    clock.set(1000);
    App app(top, log, "");
    player.stage().pointerPress(100, 100);
    ticks();
    player.stage().pointerMove(100 + c.to.x, 100 + c.to.y);
    clock.set(1000 + c.heldMs);
    ticks();
    EXPECT_EQ(app.mouseDownLength(), c.heldMs);
    EXPECT_EQ(app.mouseMoved(), c.moved) << c.heldMs << " ms, " << c.to.x << "," << c.to.y;
    // The stage is shared by all cases, so the finger is lifted before the next App is built.
    player.stage().pointerRelease(0, 0);
  }
}

TEST_F(FrameTest, BeforeTheFirstTouchOnlyTheDragCountsAsMoved) {
  App app(top, log, "");
  ticks(10);
  // The held time is NaN before a touch, and NaN is never greater than 200, so ten idle frames do
  // not count as a long press.
  EXPECT_TRUE(std::isnan(app.mouseDownLength()));
  EXPECT_FALSE(app.mouseMoved());
}

struct DoubleTapCase {
  int gapMs;
  bool doubleTap;
};

TEST_F(FrameTest, TwoReleaseFramesAtMost333MsApartMakeADoubleTap) {
  for (auto c : {DoubleTapCase{333, true}, DoubleTapCase{334, false}}) {
    ManualClock clock;
    clock.set(1000);
    App app(top, log, "");
    // Press and release each get a frame of their own, because both within one gap would make no
    // release frame.
    auto tap = [&] {
      player.stage().pointerPress(5, 5);
      ticks();
      player.stage().pointerRelease(5, 5);
      ticks();
    };
    tap();
    EXPECT_FALSE(app.doubleTap());  // 1000 ms after the start value 0
    EXPECT_EQ(app.prevReleaseTime(), 1000);
    player.stage().pointerPress(5, 5);
    ticks();
    player.stage().pointerRelease(5, 5);
    // The clock moves after the release event but before its frame. The result follows this later
    // time, so the gap runs between release frames and not between the events.
    clock.set(1000 + c.gapMs);
    ticks();
    EXPECT_EQ(app.doubleTap(), c.doubleTap) << c.gapMs;
    clock.set(5000);
    ticks(3);  // kept until the next release frame
    EXPECT_EQ(app.doubleTap(), c.doubleTap) << c.gapMs;
  }
}

// ---- scenes ----

struct SceneRequest {
  std::string name;
  bool force;
};
struct SceneCase {
  std::vector<SceneRequest> requests;
  std::string entered;
};

// A forced request replaces whatever is pending; an unforced one counts only if nothing is
// pending. So the last forced request wins, or else the first unforced one.
TEST_F(FrameTest, SceneRequestsOfOneFrameResolveByForce) {
  const SceneCase cases[] = {
      {{{"a", true}, {"b", true}}, "b"},
      {{{"a", true}, {"b", false}}, "a"},
      {{{"a", false}, {"b", false}}, "a"},
      {{{"a", false}, {"b", true}}, "b"},
  };
  for (const auto& c : cases) {
    log.clear();
    App app(top, log, "");
    frameDoing(app, [&] {
      for (const auto& r : c.requests) app.changeScene(r.name, r.force);
      EXPECT_EQ(app.scene(), "init");  // nothing changes during main
    });
    EXPECT_EQ(app.scene(), c.entered);
    EXPECT_EQ(app.sceneNext(), "");
    EXPECT_EQ(top->currentLabel(), c.entered);
    EXPECT_EQ(log, (Strings{"end init>" + c.entered, "changed " + c.entered + "<init"}));
  }
}

// Entering a scene sets frame back to 0 and empties var, but frameTotal runs on: 3 ticks, 1 with
// the change and 2 after make 6. The frame counter rises after main, so the first main reads 0.
TEST_F(FrameTest, TheNextMainIsTheFirstToSeeTheSceneAtFrameZero) {
  App app(top, log, "");
  ticks(3);
  EXPECT_EQ(app.frame(), 3);
  frameDoing(app, [&] {
    app.var()["kept"] = 1;
    app.changeScene("a");
  });
  std::vector<std::pair<std::string, int>> seen;
  app.onMain = [&] { seen.emplace_back(app.scene(), app.frame()); };
  ticks(2);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"a", 0}, {"a", 1}}));
  EXPECT_EQ(app.frameTotal(), 6);
  EXPECT_FALSE(app.var().has("kept"));
}

// The detour takes place within one frame. Only the hooks see it, as the next scene in onSceneEnd
// and the previous one in onSceneChanged, so hooks that compare names must expect "null". No hook
// reports "null" as the scene being left or entered.
TEST_F(FrameTest, ResetSceneReentersThroughNull) {
  App app(top, log, "");
  frameDoing(app, [&] { app.changeScene("a"); });
  ticks(3);
  frameDoing(app, [&] {
    app.var()["k"] = "v";
    app.resetScene();
  });
  EXPECT_EQ(log, (Strings{"end init>a", "changed a<init", "end a>null", "changed a<null"}));
  EXPECT_EQ(app.scene(), "a");
  EXPECT_EQ(app.frame(), 0);
  EXPECT_EQ(top->currentLabel(), "a");
  EXPECT_EQ(app.var().size(), 0u);
}

// A request made in the hook is kept for the end of the following frame, so "a" gets one full main
// before "b" replaces it.
TEST_F(FrameTest, ASceneAskedForInOnSceneChangedIsEnteredAtTheEndOfTheNextFrame) {
  App app(top, log, "");
  app.onChanged = [&](const std::string& scene, const std::string&) {
    // The check on the name keeps the hook from asking for "b" again when "b" itself is entered.
    if (scene == "a") app.changeScene("b");
  };
  frameDoing(app, [&] { app.changeScene("a"); });
  EXPECT_EQ(app.scene(), "a");
  EXPECT_EQ(app.sceneNext(), "b");
  EXPECT_EQ(top->currentLabel(), "a");
  std::string seen;
  frameDoing(app, [&] { seen = app.scene(); });
  EXPECT_EQ(seen, "a");
  EXPECT_EQ(app.scene(), "b");
  EXPECT_EQ(top->currentLabel(), "b");
  EXPECT_EQ(log, (Strings{"end init>a", "changed a<init", "end a>b", "changed b<a"}));
}

// Entering the scene does not wipe a state set in this hook, and its frame count still reads 0 at
// the following main.
TEST_F(FrameTest, AStateChangeAskedForInOnSceneChangedHoldsAtTheNextMain) {
  App app(top, log, "");
  app.onChanged = [&](const std::string&, const std::string&) { app.changeState("guide", true); };
  frameDoing(app, [&] { app.changeScene("a"); });
  std::pair<std::string, int> seen;
  frameDoing(app, [&] { seen = {app.getState(), app.getStateFrame()}; });
  EXPECT_EQ(seen, (std::pair<std::string, int>{"guide", 0}));
}

// ---- states ----

struct StateRequest {
  std::string name;
  bool immediate;
};
struct StateCase {
  std::vector<StateRequest> requests;
  std::string seenInMain;  // getState right after the requests
  std::string after;
};

// Among waiting requests the first one stays. An immediate change shows within the same main,
// drops a request already waiting and also beats a waiting one made after it, so nothing is left
// in next.
TEST_F(FrameTest, StateRequestsOfOneFrame) {
  const StateCase cases[] = {
      {{{"a", false}, {"b", false}}, "none", "a"},
      {{{"a", false}, {"b", true}}, "b", "b"},
      {{{"b", true}, {"a", false}}, "b", "b"},
      {{{"a", true}, {"b", true}}, "b", "b"},
  };
  for (const auto& c : cases) {
    App app(top, log, "");
    // Without this read, changeState would make the slot itself, and its state would read as empty
    // instead of "none" until the frame ends.
    app.getState();  // the slot exists as "none"
    std::string seen;
    frameDoing(app, [&] {
      for (const auto& r : c.requests) app.changeState(r.name, r.immediate);
      seen = app.getState();
    });
    EXPECT_EQ(seen, c.seenInMain);
    EXPECT_EQ(app.getState(), c.after);
    EXPECT_EQ(app.states().at(0).next, "");
    EXPECT_EQ(app.getStateFrame(), 0);
  }
}

// Whichever call touches a slot first decides its start value: getState makes it "none", while
// getStateFrame and changeState leave it empty. Slot 1 is never asked for, so it has no entry.
TEST_F(FrameTest, SlotsAreMadeOnFirstUseWithTheirOwnStartValues) {
  App app(top, log, "");
  EXPECT_EQ(app.getState(3), "none");
  EXPECT_TRUE(app.stateIs("none", 3));
  EXPECT_EQ(app.getStateFrame(2), 0);
  EXPECT_EQ(app.getState(2), "");  // made by getStateFrame: empty until set
  app.changeState("x", false, 5);  // a new slot waits for the end of the frame
  EXPECT_EQ(app.getState(5), "");
  ticks();
  EXPECT_EQ(app.getState(5), "x");
  EXPECT_FALSE(app.states().contains(1));
}

TEST_F(FrameTest, SlotFramesCountFromTheChangeInEverySlot) {
  App app(top, log, "");
  frameDoing(app, [&] {
    app.changeState("a");
    app.changeState("z", false, 2);
  });
  std::vector<int> frames;
  // Slot 0 goes in the tens and slot 2 in the units, so 11 and 22 show both counting in step.
  app.onMain = [&] { frames.push_back(app.getStateFrame() * 10 + app.getStateFrame(2)); };
  ticks(3);
  EXPECT_EQ(frames, (std::vector<int>{0, 11, 22}));
}

// ---- events ----

TEST_F(FrameTest, KeysAndActivationReachTheHooksAndCancelTheirDefaults) {
  App app(top, log, "");
  // keyPress returns false when a listener has cancelled the default action, which happens for
  // BACK but not for ENTER.
  EXPECT_FALSE(player.stage().keyPress(rt::keys::BACK));
  EXPECT_TRUE(player.stage().keyPress(rt::keys::ENTER));
  player.stage().keyRelease(rt::keys::ENTER);
  player.stage().deactivate();
  player.stage().activate();
  EXPECT_EQ(log, (Strings{"keyDown " + std::to_string(rt::keys::BACK), "keyDown 13", "keyUp 13",
                          "deactivate", "activate"}));
}

// Both objects listen on the same stage, and each event reaches both before the next one starts.
// The application is also the first one built here.
TEST_F(FrameTest, TheApplicationHearsEveryEventBeforeTheSubGame) {
  App app(top, log, "app ");
  auto subTop = frame_test::makeTop();
  top->addChild(subTop);
  Sub sub(subTop, log, "sub ");
  player.stage().pointerPress(1, 1);
  player.stage().pointerRelease(1, 1);
  player.stage().keyPress(rt::keys::ENTER);
  player.stage().keyRelease(rt::keys::ENTER);
  player.stage().deactivate();
  player.stage().activate();
  EXPECT_EQ(log, (Strings{"app down", "sub down", "app up", "sub up", "app keyDown 13",
                          "sub keyDown 13", "app keyUp 13", "sub keyUp 13", "app deactivate",
                          "sub deactivate", "app activate", "sub activate"}));
}

// Six of the seven are the pointer, key and activation events sent below, which would show in the
// log. The seventh is the frame loop, which would take frameTotal past 2.
TEST_F(FrameTest, DisposeRemovesAllSevenRegistrations) {
  Sub sub(top, log, "");
  ticks(2);
  sub.Dispose();
  sub.Dispose();  // twice is harmless
  player.stage().pointerPress(7, 7);
  player.stage().pointerRelease(7, 7);
  player.stage().keyPress(rt::keys::BACK);
  player.stage().keyRelease(rt::keys::BACK);
  player.stage().deactivate();
  player.stage().activate();
  ticks(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(sub.frameTotal(), 2);
  EXPECT_FALSE(sub.mouseDown());
}

TEST_F(FrameTest, ExitEndsTheAppOrClosesTheSubGame) {
  App app(top, log, "");
  app.makeInstance();
  EXPECT_EQ(CAppBase::instance(), &app);
  // An application instance exists, yet this exit leaves closed at 0: only a sub game that has
  // joined through joinApp closes.
  Sub alone(top, log, "");
  alone.exit();
  EXPECT_EQ(app.closed, 0) << "no application runs it";
  Sub sub(top, log, "");
  sub.joinApp(app.sub());
  sub.exit();
  EXPECT_EQ(app.closed, 1);
  // The exit request is global. It is cleared first so that an old one cannot satisfy the check,
  // and cleared afterwards so that it does not reach later tests.
  rt::clearExitRequest();
  CAppBase::exit();
  EXPECT_TRUE(rt::exitRequested());
  rt::clearExitRequest();
}

// The inner block destroys the App before the check, so a pointer kept in instance would dangle.
TEST_F(FrameTest, InstanceIsClearedWhenTheApplicationGoes) {
  {
    App app(top, log, "");
    app.makeInstance();
  }
  EXPECT_EQ(CAppBase::instance(), nullptr);
}

// getURL only brings up the gate, and the recording backend shows that nothing has been opened by
// then. Gate and backend are both global, so the test closes the one and replaces the other at its
// end.
TEST_F(FrameTest, GetUrlAsksAGrownUpBeforeTheBrowserOpens) {
  auto browser = std::make_shared<rt::RecordingBrowser>();
  rt::setBrowserBackend(browser);
  CAppBase::getURL("https://example.org/prize");
  auto gate = rt::shownParentalGate();
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(browser->opened().empty());
  gate->close();
  rt::setBrowserBackend(std::make_shared<rt::RecordingBrowser>());
}

// One unlisted child lies before the frame object and one after it, so removal is tested on both
// sides. Those kept stay in order, and a call without a list leaves only the object's own node.
TEST_F(FrameTest, CleanTopKeepsTheFrameObjectAndTheListedChildren) {
  auto a = std::make_shared<rt::Sprite>(), b = std::make_shared<rt::Sprite>();
  top->addChild(a);
  App app(top, log, "");
  top->addChild(b);
  auto c = top->addChild(std::make_shared<rt::Sprite>());
  app.cleanTop({b.get()});
  ASSERT_EQ(top->numChildren(), 2);
  EXPECT_EQ(top->getChildAt(0), app.node());
  EXPECT_EQ(top->getChildAt(1), b);
  app.cleanTop();
  EXPECT_EQ(top->numChildren(), 1);
}

}  // namespace
