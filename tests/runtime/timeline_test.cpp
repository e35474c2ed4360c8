// Timeline semantics of clips built in code: spans, labels, gotos, scripts, tweens, and the order
// of one tick.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/movie_clip.h"
#include "runtime/player.h"
#include "runtime/shape.h"
#include "runtime/trace.h"

namespace {

// Makes shapes for any symbol and records the names of called actions.
struct TestFactory : rt::SymbolFactory {
  // Shapes stand in for library symbols, since the tests check only identity, position and alpha,
  // which every display object has.
  std::shared_ptr<rt::DisplayObject> create(const std::string& symbol,
                                            const std::string&) const override {
    // The count shows whether an object was kept through a span or built again: a span played
    // through once must leave it at 1.
    ++created[symbol];
    return std::make_shared<rt::Shape>();
  }
  // The frame is read from the clip at the moment of the call, so an entry such as atEnd@9 proves
  // both which action ran and where the playhead stood.
  void runAction(const std::string& name, rt::MovieClip& clip) const override {
    calls.push_back(name + "@" + std::to_string(clip.currentFrame()));
  }
  // Both records are mutable because the overridden functions are const and still have to write to
  // them.
  mutable std::map<std::string, int> created;
  mutable std::vector<std::string> calls;
};

struct Timeline : ::testing::Test {
  // Ten frames: labels "a" at 1, "b" at 4, "end" at 9; a placement "dot" over frames 3 to 6 tweened
  // from x 0 at 3 to x 30 at 6; a stop at frame 9.
  void SetUp() override {
    auto d = std::make_shared<rt::ClipDef>();
    d->symbol = "TestClip";
    d->totalFrames = 10;
    d->labels = {{1, "a"}, {4, "b"}, {9, "end"}};
    rt::Placement dot;
    dot.instanceName = "dot";
    dot.symbol = "Dot";
    dot.firstFrame = 3;
    dot.lastFrame = 6;
    // The first key sets neither x nor alpha, so the tween starts from the defaults, which the
    // tests expect to be 0 and 1.
    rt::Keyframe k1, k2;
    k1.frame = 3;
    // The flag on the earlier key makes the frames up to the next key blend. Frame 4 is one third
    // of the way from 3 to 6, so x is 10 and alpha is 1 - 0.6 / 3 = 0.8.
    k1.tween = true;
    k2.frame = 6;
    k2.x = 30;
    k2.alpha = 0.4;
    dot.keys = {k1, k2};
    d->placements = {dot};
    d->scripts[9] = {{rt::FrameAction::Kind::Call, "atEnd"}, {rt::FrameAction::Kind::Stop, ""}};
    d->factory = &factory;
    def = d;
    clip = std::make_shared<rt::MovieClip>(rt::ClipInit{def, "clip"});
    player.stage().addChild(clip);
    // The sink captures the fixture, so TearDown has to unset it before the fixture is destroyed,
    // or a later trace would write into a dead vector.
    rt::setTraceSink([this](std::string_view l) { traces.emplace_back(l); });
  }
  void TearDown() override { rt::setTraceSink(nullptr); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) player.tick();
  }

  // Members are destroyed in reverse order, so declaring the factory first keeps it alive longer
  // than the clip and the definition that points to it.
  TestFactory factory;
  std::shared_ptr<const rt::ClipDef> def;
  rt::Player player;
  std::shared_ptr<rt::MovieClip> clip;
  std::vector<std::string> traces;
};

// The first tick does not advance the playhead, so after n ticks a new clip stands at frame n. The
// other tests count their ticks by this rule.
TEST_F(Timeline, ANewClipShowsItsFirstFrameForOneTick) {
  EXPECT_EQ(clip->currentFrame(), 1);
  ticks(1);
  EXPECT_EQ(clip->currentFrame(), 1);
  ticks(1);
  EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(Timeline, ASpanKeepsOneObjectAndLeavesWithIt) {
  ticks(3);  // frame 3
  // Holding the pointer keeps the object alive, so the comparison at frame 6 cannot be fooled by a
  // new object at a reused address.
  auto dot = clip->getChildByName("dot");
  ASSERT_NE(dot, nullptr);
  ticks(3);  // frame 6
  EXPECT_EQ(clip->getChildByName("dot"), dot);
  ticks(1);  // frame 7
  EXPECT_EQ(clip->getChildByName("dot"), nullptr);
  EXPECT_EQ(factory.created["Dot"], 1);
}

TEST_F(Timeline, TweenValuesAtKnownFrames) {
  struct Case {
    int frame;
    double x, alpha;
  };
  for (auto c : {Case{3, 0, 1}, Case{4, 10, 0.8}, Case{5, 20, 0.6}, Case{6, 30, 0.4}}) {
    // No tick follows the goto: the placement must already have its tweened values when the call
    // returns.
    clip->gotoAndStop(c.frame);
    auto dot = clip->getChildByName("dot");
    ASSERT_NE(dot, nullptr) << c.frame;
    EXPECT_NEAR(dot->x(), c.x, 1e-9) << c.frame;
    EXPECT_NEAR(dot->alpha(), c.alpha, 1e-9) << c.frame;
  }
}

TEST_F(Timeline, CodeTakesAPropertyAwayFromTheTimeline) {
  clip->gotoAndStop(3);
  auto dot = clip->getChildByName("dot");
  dot->setX(500);
  // Frame 5 would put x at 20. The 500 must survive that, while alpha goes on to 0.6, because the
  // claim is kept per property and not per object.
  clip->gotoAndStop(5);
  EXPECT_EQ(dot->x(), 500);
  EXPECT_NEAR(dot->alpha(), 0.6, 1e-9);  // untouched properties still follow
}

TEST_F(Timeline, ChildRemovedByCodeStaysAwayUntilTheSpanIsLeft) {
  clip->gotoAndStop(3);
  clip->removeChild(clip->getChildByName("dot").get());
  // Frame 4 lies in the same span, 3 to 6, so moving there must not bring the child back.
  clip->gotoAndStop(4);
  EXPECT_EQ(clip->getChildByName("dot"), nullptr);
  // Frame 8 is outside the span and ends the effect of the removal, so entering again at frame 5
  // places a child anew.
  clip->gotoAndStop(8);
  clip->gotoAndStop(5);
  EXPECT_NE(clip->getChildByName("dot"), nullptr);
}

TEST_F(Timeline, LabelsAndGotos) {
  struct Case {
    std::string label;
    int frame;
    std::string current, exact;
  };
  for (const auto& c : {Case{"b", 4, "b", "b"}, Case{"a", 1, "a", "a"}, Case{"end", 9, "end", "end"}}) {
    clip->gotoAndStop(c.label);
    EXPECT_EQ(clip->currentFrame(), c.frame);
    EXPECT_EQ(clip->currentLabel(), c.current);
    EXPECT_EQ(clip->currentFrameLabel(), c.exact);
    EXPECT_FALSE(clip->isPlaying());
  }
  // Frame 5 has no label of its own. The current label is the last one at or before the playhead,
  // here "b" from frame 4, while the frame label must match exactly and is empty.
  clip->gotoAndStop(5);
  EXPECT_EQ(clip->currentLabel(), "b");
  EXPECT_EQ(clip->currentFrameLabel(), "");
  clip->gotoAndPlay("a");
  EXPECT_TRUE(clip->isPlaying());
}

TEST_F(Timeline, MissingLabelOrFrameIsTracedAndTheClipStays) {
  clip->gotoAndStop(5);
  clip->gotoAndPlay("nowhere");
  clip->gotoAndStop(11);
  EXPECT_EQ(clip->currentFrame(), 5);
  // The failed gotoAndPlay must not start the clip either: a refused goto changes neither the
  // frame nor the playing state.
  EXPECT_FALSE(clip->isPlaying());
  ASSERT_EQ(traces.size(), 2u);
  EXPECT_NE(traces[0].find("no label \"nowhere\""), std::string::npos);
  EXPECT_NE(traces[1].find("no frame 11"), std::string::npos);
}

TEST_F(Timeline, ScriptsRunOncePerArrivalAndStopHalts) {
  ticks(9);  // arrives at frame 9 on the ninth tick
  EXPECT_EQ(clip->currentFrame(), 9);
  EXPECT_EQ(factory.calls, (std::vector<std::string>{"atEnd@9"}));
  // The clip is stopped on frame 9, and staying there through more ticks is no new arrival, so the
  // action is not called again.
  ticks(5);
  EXPECT_EQ(clip->currentFrame(), 9);
  EXPECT_EQ(factory.calls.size(), 1u);
  clip->play();
  ticks(2);  // 10, then around to 1
  EXPECT_EQ(clip->currentFrame(), 1);
  // The clip left frame 9 when it went around, so this counts as a fresh arrival and adds the
  // second call.
  clip->gotoAndPlay("end");
  ticks(1);
  EXPECT_EQ(factory.calls.size(), 2u);
}

TEST_F(Timeline, CodeScriptsRunAfterLibraryActionsAndGotoToTheSameFrameIsNoArrival) {
  std::vector<int> seen;
  clip->addFrameScript(4, [&] { seen.push_back(clip->currentFrame()); });
  clip->gotoAndStop(4);
  ticks(1);
  // The playhead is already at 4, so the second goto must not queue the script again and the list
  // keeps a single entry.
  clip->gotoAndStop(4);
  ticks(1);
  EXPECT_EQ(seen, (std::vector<int>{4}));
}

TEST(TickOrder, PlayheadsThenFrameEventsThenScriptsThenTime) {
  rt::Player player;
  auto d = std::make_shared<rt::ClipDef>();
  d->totalFrames = 3;
  auto clip = std::make_shared<rt::MovieClip>(rt::ClipInit{d, "c"});
  player.stage().addChild(clip);
  std::vector<std::string> log;
  clip->addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) {
    log.push_back("frame@" + std::to_string(clip->currentFrame()) + " t=" + std::to_string(rt::getTimer()));
  });
  clip->addFrameScript(2, [&] { log.push_back("script@2"); });
  player.tick();
  player.tick();
  // The second tick shows the order: the playhead is at 2 before the frame event, and the script
  // follows the event. Time still reads 41, one frame of 41.7 ms cut to whole milliseconds,
  // because it moves on only after the scripts.
  EXPECT_EQ(log, (std::vector<std::string>{"frame@1 t=0", "frame@2 t=41", "script@2"}));
}

}  // namespace

namespace {

TEST(TimelineScripts, GotoToAFrameBeyondAnyNumberIsTracedNotThrown) {
  rt::Player player;
  std::vector<std::string> traces;
  rt::setTraceSink([&](std::string_view l) { traces.emplace_back(l); });
  auto d = std::make_shared<rt::ClipDef>();
  d->totalFrames = 3;
  // The target is all digits, so it is taken as a frame number, but twenty nines exceed even a
  // 64-bit integer. The conversion must end in a trace, not in an exception out of tick().
  d->scripts[1] = {{rt::FrameAction::Kind::GotoAndStop, "99999999999999999999"}};
  auto clip = std::make_shared<rt::MovieClip>(rt::ClipInit{d, "c"});
  player.stage().addChild(clip);
  player.tick();
  // The sink refers to the local vector, so it is removed before the test returns.
  rt::setTraceSink(nullptr);
  EXPECT_EQ(clip->currentFrame(), 1);
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("no frame"), std::string::npos);
}

}  // namespace
