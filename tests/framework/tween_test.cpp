// Tweens: each mode's steps and completion frame, a newer tween taking over, invalid values, and
// the ways a tween ends.
#include "frame_fixture.h"
#include "utils/Interpolation.h"

namespace {

using frame_test::ManualClock;
using frame_test::TraceCapture;

// One sprite on the stage of a ticking player, with time set by hand. The list of tweens is shared
// by the whole process, so the destructor empties it while the sprite and the player still exist;
// a tween left over would otherwise show up in the next test's counts.
struct TweenTest : ::testing::Test {
  TweenTest() {
    player.stage().addChild(obj);
    rt::setClock(clock.clock);
  }
  ~TweenTest() override { Interpolation::list().clear(); }

  // The newest tween, with a counter of its "complete" events.
  Interpolation& newest() {
    // Needs a listed tween, so it is called after create and before the tick that may complete it.
    // The counter belongs to the fixture and adds up over the tweens of a test; a second call for
    // the same tween would count its completion twice.
    auto& t = *Interpolation::list().back();
    t.addEventListener(rt::events::COMPLETE, [this](rt::Event&) { ++completions; });
    return t;
  }
  void ticks(int n = 1) {
    for (int i = 0; i < n; ++i) player.tick();
  }

  rt::Player player;
  ManualClock clock;
  std::shared_ptr<rt::Sprite> obj = std::make_shared<rt::Sprite>();
  int completions = 0;
};

TEST_F(TweenTest, AFrameTweenMovesInEqualStepsAndCompletesOnItsLastFrame) {
  Interpolation::create(obj, rt::Point{110, 0}, std::nullopt, 0, 0, Interpolation::FRAME, 12);
  newest();
  // A frame value of 12 means 11 moves and a twelfth update that completes: 110 px in steps of 10,
  // with x = 110 and alpha 0 already reached at k = 11, yet no completion until the tick after the
  // loop.
  for (int k = 1; k <= 11; ++k) {
    ticks();
    EXPECT_NEAR(obj->alpha(), 1 - k / 11.0, 1e-12) << "update " << k;
    EXPECT_NEAR(obj->x(), 10 * k, 1e-9) << "update " << k;
  }
  EXPECT_EQ(completions, 0);
  ticks();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(obj->alpha(), 0);
  EXPECT_TRUE(Interpolation::list().empty());
  // A tick past the end shows that completion is reported once.
  ticks();
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATimeTweenFollowsTheClockAndCompletesAtItsDuration) {
  clock.set(1000);
  obj->setScale(2);
  Interpolation::create(obj, rt::Point{200, -100}, rt::Point{1, 3});  // time, 500 ms
  newest();
  struct Step {
    double at, x, scaleY;
  };
  // Progress is elapsed time over duration: at 1100 it is 100 / 500 = 0.2, so x = 0.2 * 200 = 40
  // and scaleY = 2 + 0.2 * (3 - 2) = 2.2. The tick at 1000 has no time elapsed and moves nothing.
  for (auto s : {Step{1000, 0, 2}, Step{1100, 40, 2.2}, Step{1400, 160, 2.8}, Step{1499, 199.6, 2.998}}) {
    clock.set(s.at);
    ticks();
    EXPECT_NEAR(obj->x(), s.x, 1e-9) << s.at;
    EXPECT_NEAR(obj->y(), -s.x / 2, 1e-9) << s.at;
    EXPECT_NEAR(obj->scaleY(), s.scaleY, 1e-9) << s.at;
  }
  EXPECT_EQ(completions, 0);
  clock.set(1500);
  ticks();
  EXPECT_EQ(completions, 1);
  // Compared exactly, unlike the steps before: the completing update has to land on the targets
  // themselves.
  EXPECT_EQ(obj->x(), 200);
  EXPECT_EQ(obj->scaleX(), 1);
  EXPECT_EQ(obj->scaleY(), 3);
}

// Each update before the last closes a tenth of what remains: x goes 0, 10, then 10 + 0.1 * 90 =
// 19. That alone would not reach 100, hence the snap. The ticks add up to 1 + 1 + 9 + 88 = 99
// before the completing one.
TEST_F(TweenTest, ARatioTweenClosesAFractionPerFrameAndSnapsOnItsHundredthUpdate) {
  Interpolation::create(obj, rt::Point{100, 0}, std::nullopt, 270, 1, Interpolation::RATIO, 0.1);
  newest();
  ticks();
  EXPECT_NEAR(obj->x(), 10, 1e-12);
  EXPECT_NEAR(obj->rotation(), 27, 1e-12);
  ticks();
  EXPECT_NEAR(obj->x(), 19, 1e-12);
  ticks(9);  // the gained rotation passes 180 degrees: the reading wraps, the tween does not
  // After 11 updates the gain is about 185.3 degrees, which the sprite reads back as about -174.7.
  // A tween that went on from that reading would turn the wrong way; the full 270 ends as -90.
  EXPECT_NEAR(obj->rotation(), 270 * (1 - std::pow(0.9, 11)) - 360, 1e-9);
  ticks(88);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(obj->x(), 100);
  ticks();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(obj->x(), 100);
  EXPECT_EQ(obj->rotation(), -90);
}

TEST_F(TweenTest, ANewTweenStopsTheOlderWhereItStands) {
  Interpolation::create(obj, rt::Point{100, 0}, std::nullopt, 0, 1, Interpolation::RATIO, 0.5);
  newest();
  ticks(2);
  EXPECT_EQ(obj->x(), 75);
  Interpolation::create(obj, rt::Point{-25, 0}, std::nullopt, 0, 1, Interpolation::FRAME, 3);
  // The older tween leaves the list inside create, before a frame has passed.
  ASSERT_EQ(Interpolation::list().size(), 1u);
  ticks();
  EXPECT_EQ(obj->x(), 25);  // from 75, half of the way in the first of two steps
  ticks(2);
  EXPECT_EQ(obj->x(), -25);
  // The counter was hooked to the first tween alone, so the second one's completion does not
  // disturb this check.
  EXPECT_EQ(completions, 0);  // the older never completes
}

TEST_F(TweenTest, ANewTweenLeavesOtherObjectsTweensAlone) {
  auto other = std::make_shared<rt::Sprite>();
  player.stage().addChild(other);
  Interpolation::create(obj, rt::Point{10, 0}, std::nullopt, 0, 1, Interpolation::RATIO, 0);
  Interpolation::create(other, rt::Point{10, 0}, std::nullopt, 0, 1, Interpolation::FRAME, 2);
  Interpolation::create(obj, rt::Point{20, 0}, std::nullopt, 0, 1, Interpolation::FRAME, 2);
  ASSERT_EQ(Interpolation::list().size(), 2u);  // the invalid one of obj was the one to go
  ticks();
  EXPECT_EQ(obj->x(), 20);
  EXPECT_EQ(other->x(), 10);
}

struct InvalidCase {
  std::string mode;
  double value;
  std::string message;
};

TEST_F(TweenTest, InvalidModesAndValuesAreTracedAndLeaveTheObjectAlone) {
  // A ratio must be above 0 and at most 1, and a time or frame value of 0 is refused. Messages
  // differ in their prefix by mode, so the whole text is compared.
  const InvalidCase cases[] = {
      {"ratio", 0, "Error : InterpolateMove : value is unavailable. : RATIO : 0"},
      {"ratio", 1.5, "Error : InterpolateMove : value is unavailable. : RATIO : 1.5"},
      {"ratio", -0.25, "Error : InterpolateMove : value is unavailable. : RATIO : -0.25"},
      {"time", 0, "Error : InterpolateMove : value is unavailable. : TIME : 0"},
      {"frame", 0, "Error : Interpolation : value is unavailable. : FRAME : 0"},
      {"bounce", 3, "Error : Interpolation : type is unavailable. : bounce"},
      {"", 3, "Error : Interpolation : type is unavailable. : "},
  };
  for (const auto& c : cases) {
    Interpolation::list().clear();
    TraceCapture trace;
    Interpolation::create(obj, rt::Point{50, 50}, rt::Point{2, 2}, 90, 0, c.mode, c.value);
    ticks(3);
    // One line for create and three ticks together: the error is not repeated frame by frame.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{c.message}));
    EXPECT_EQ(obj->x(), 0) << c.mode;
    EXPECT_EQ(obj->alpha(), 1) << c.mode;
    EXPECT_EQ(Interpolation::list().size(), 1u) << c.mode;  // still listed
  }
}

TEST_F(TweenTest, ARatioOfOneIsValid) {
  TraceCapture trace;
  Interpolation::create(obj, rt::Point{50, 0}, std::nullopt, 0, 1, Interpolation::RATIO, 1);
  ticks();
  EXPECT_TRUE(trace.lines.empty());
  EXPECT_EQ(obj->x(), 50);
}

TEST_F(TweenTest, ConstructingDirectlyWarnsButRunsUnlisted) {
  TraceCapture trace;
  {
    // The inner block bounds the tween's life. No list owns it, so its destruction has to stop the
    // updates, which the tick after the block checks.
    Interpolation direct(obj, rt::Point{100, 0});  // ratio 0.1 by default
    ticks();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"注意: \"Interpolation\" コンストラクタの直接呼出し"}));
    EXPECT_NEAR(obj->x(), 10, 1e-12);
    EXPECT_TRUE(Interpolation::list().empty());
  }
  ticks();  // gone with its owner
  EXPECT_NEAR(obj->x(), 10, 1e-12);
  Interpolation::create(obj, rt::Point{0, 0});
  EXPECT_EQ(trace.lines.size(), 1u);  // create does not warn
}

TEST_F(TweenTest, ATweenWithoutAlphaEndsOpaqueAndKeepsWhatItWasNotGiven) {
  obj->setPosition(5, 6);
  obj->setScaleX(0.5);
  obj->setRotation(10);
  obj->setAlpha(0.5);
  // Rotation is a gain, 10 + 20 = 30, while alpha is a target, so 1 makes the half-transparent
  // sprite opaque. Position and scale are passed as nullopt and stay as set above.
  Interpolation::create(obj, std::nullopt, std::nullopt, 20, 1, Interpolation::FRAME, 2);
  newest();
  ticks(2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(obj->alpha(), 1);
  EXPECT_EQ(obj->x(), 5);
  EXPECT_EQ(obj->y(), 6);
  EXPECT_EQ(obj->scaleX(), 0.5);
  EXPECT_EQ(obj->rotation(), 30);
}

TEST_F(TweenTest, AnObjectThatLeavesTheTreeEndsItsTweenSilently) {
  Interpolation::create(obj, rt::Point{100, 0}, std::nullopt, 0, 1, Interpolation::FRAME, 5);
  newest();
  ticks(2);
  // Two of four steps are done, so this is 50. Putting the sprite back on the stage must not
  // resume the tween.
  const double x = obj->x();
  player.stage().removeChild(obj.get());
  ticks();
  player.stage().addChild(obj);
  ticks(5);
  EXPECT_EQ(obj->x(), x);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Interpolation::list().size(), 1u);
}

TEST_F(TweenTest, CompleteAndDisposeEndTheTweenAtOnce) {
  Interpolation::create(obj, rt::Point{100, 0}, std::nullopt, 0, 0.5, Interpolation::FRAME, 10);
  // complete jumps to the targets and reports within the call, without a tick; dispose below
  // leaves the sprite where the last update put it.
  newest().complete();
  EXPECT_EQ(obj->x(), 100);
  EXPECT_EQ(obj->alpha(), 0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Interpolation::list().empty());

  Interpolation::create(obj, rt::Point{0, 0}, std::nullopt, 0, 1, Interpolation::FRAME, 3);
  ticks();
  Interpolation::list().back()->dispose();
  const double x = obj->x();
  ticks(3);
  EXPECT_EQ(obj->x(), x);
  EXPECT_TRUE(Interpolation::list().empty());
}

TEST_F(TweenTest, ACompletionHandlerMayStartTheNextTweenOfTheSameObject) {
  Interpolation::create(obj, rt::Point{10, 0}, std::nullopt, 0, 1, Interpolation::FRAME, 1);
  // The handler runs while the old tween is still finishing. The old one's removal from the list
  // must not take the new one of the same object with it.
  Interpolation::list().back()->addEventListener(rt::events::COMPLETE, [this](rt::Event&) {
    Interpolation::create(obj, rt::Point{10, 40}, std::nullopt, 0, 1, Interpolation::FRAME, 2);
  });
  ticks();
  EXPECT_EQ(obj->x(), 10);
  ASSERT_EQ(Interpolation::list().size(), 1u);
  ticks(2);
  EXPECT_EQ(obj->y(), 40);
  EXPECT_TRUE(Interpolation::list().empty());
}

}  // namespace
