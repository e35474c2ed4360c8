// The strips of choices: a tap chooses, a scroll does not, and one coasting speed serves them all.
#include <gtest/gtest.h>

#include "case_name.h"
#include "s0_fixture.h"

namespace s0test {
namespace {

using StripTest = S0Test;

struct Touch {
  const char* name;
  // With 0 the loop in the test is skipped, so dragX is neither applied nor divided by zero.
  int heldFrames;   // frames between press and release
  double dragX;     // moved this far, spread over the held frames
  bool chosen;
};

class StripTouchTest : public S0Test, public ::testing::WithParamInterface<Touch> {};

TEST_P(StripTouchTest, OnlyATapChoosesTheCupUnderTheFinger) {
  const Touch t = GetParam();
  rt::Point at = centreOf("cupMenu.btnCup3");
  press(at);
  // The frame runs before the move, so the last move is followed by the release with no frame
  // between. A drag of -90 over 3 frames shows them 0, -30 and -60, and the finger lifts at -90.
  for (int i = 0; i < t.heldFrames; ++i) {
    ticks();
    at.x += t.dragX / t.heldFrames;
    stage().pointerMove(at.x, at.y);
  }
  release(at);
  ticks();
  EXPECT_EQ(sub().cupId, t.chosen ? 3 : 0) << t.name;
  // Cups count from 0 and clip frames from 1, so cup 3 is frame 4 and the untouched choice, cup 0,
  // is frame 1.
  EXPECT_EQ(piece<rt::MovieClip>("cup")->currentFrame(), t.chosen ? 4 : 1) << t.name;
  auto select = piece("cupMenu.select");
  EXPECT_EQ(select->mask(), piece(t.chosen ? "cupMenu.btnCup3" : "cupMenu.btnCup0")) << t.name;
  EXPECT_EQ(state(), "cup") << t.name;
}

INSTANTIATE_TEST_SUITE_P(Touches, StripTouchTest,
                         ::testing::Values(Touch{"a tap", 1, 0, true},
                                           Touch{"a short wiggle", 2, 30, true},
                                           Touch{"held 250 ms", 6, 0, false},
                                           Touch{"dragged 90 px", 3, -90, false},
                                           // no frame sees it begin: the strip never scrolls
                                           Touch{"begun and ended between frames", 0, 0, false}),
                         testnames::ByName());

TEST_F(StripTest, TheChosenTileShapesTheHighlightAndTheOneBeforeIsDrawnAgain) {
  tapPart("cupMenu.btnCup2");
  ASSERT_EQ(sub().cupId, 2);
  tapPart("cupMenu.btnCup5");
  EXPECT_EQ(piece("cupMenu.select")->mask(), piece("cupMenu.btnCup5"));
  // A tile serving as a mask is not drawn as itself, so the old one has to be let go when the new
  // one takes over.
  EXPECT_FALSE(piece("cupMenu.btnCup2")->isMask());
  EXPECT_TRUE(piece("cupMenu.btnCup5")->isMask());
}

// A flick of speed v carries a strip 9 v further (it slows before it moves); the list, which
// slows after it moves, goes 10 v.
TEST_F(StripTest, StripsSlowBeforeTheyMoveTheListAfter) {
  // Slowing by a tenth first, the steps are 9, 8.1, 7.29 and so on, summing to 90; the list
  // further down moves 10, 9, 8.1, summing to 100. The tolerance of 0.5 is far less than the 10 px
  // between the two.
  auto strip = piece("cupMenu");
  strip->setX(-1000);
  sub().velocity = -10;
  ticks(200);
  EXPECT_NEAR(strip->x(), -1090, 0.5);

  bakeAndDecorate();
  pressButton("btnMenu2");
  auto list = piece("decoMenu.list");
  // Strip and list read the same speed, so any left over from the cups would lengthen the list's
  // run.
  ASSERT_EQ(sub().velocity, 0);
  list->setX(-1000);
  sub().velocity = -10;
  ticks(200);
  EXPECT_NEAR(list->x(), -1100, 0.5);
}

TEST_F(StripTest, DraggingFollowsTheFingerAndStopsAtBothEnds) {
  auto strip = piece("cupMenu");
  rt::Point at = centreOf("cupMenu.btnCup1");
  press(at);
  ticks();
  ASSERT_EQ(state(), "cupMenu");
  for (int i = 0; i < 3; ++i) {
    at.x -= 40;
    stage().pointerMove(at.x, at.y);
    ticks();
  }
  EXPECT_DOUBLE_EQ(strip->x(), -120);
  // 300 px to the right from -120 would reach 180, so the strip has to be held at 0.
  for (int i = 0; i < 3; ++i) {
    at.x += 100;
    stage().pointerMove(at.x, at.y);
    ticks();
  }
  EXPECT_DOUBLE_EQ(strip->x(), 0) << "never past its left end";
  release(at);
  ticks();
  EXPECT_EQ(state(), "cup");
  // No finger is down now: the limit also holds for a position set outright.
  strip->setX(-5000);
  ticks();
  EXPECT_DOUBLE_EQ(strip->x(), 768 - strip->width()) << "never past its right end";
}

TEST_F(StripTest, AFlingBeforeNextCarriesOnInTheDoughStrip) {
  rt::Point at = centreOf("cupMenu.btnCup2");
  press(at);
  ticks();
  for (int i = 0; i < 4; ++i) {
    at.x -= 30;
    stage().pointerMove(at.x, at.y);
    ticks();
  }
  // No move event reports these last 30 px; the release itself carries them.
  at.x -= 30;
  release(at);
  ticks();
  ASSERT_LT(sub().velocity, -5) << "the flick's speed";
  pressButton("btnNext");
  ASSERT_EQ(state(), "dough");
  auto dough = piece("doughMenu");
  const double before = dough->x(), speed = sub().velocity;
  ticks();
  EXPECT_LT(dough->x(), before) << "the dough strip coasts on the cup strip's speed";
  EXPECT_NEAR(sub().velocity, speed * 0.9, 1e-9);
}

}  // namespace
}  // namespace s0test
