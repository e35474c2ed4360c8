// The dough phase: the butter, the powder and the egg go into the pan at a tap once the pan is
// still; the finger stirs the dough stage by stage and the dough is righted before the next step.
#include <gtest/gtest.h>

#include <cmath>

#include "s2_fixture.h"

namespace s2test {
namespace {

using namespace s2step;

TEST_F(S2Test, TheButterWaitsForThePanToStopAndForATap) {
  EXPECT_TRUE(piece<rt::MovieClip>("pan")->isPlaying());
  tapAt(PAN);  // while the pan still comes in
  EXPECT_EQ(step(), FIRST);
  runUntilStopped("pan");
  tapAt(PAN);
  EXPECT_EQ(step(), BUTTER);
  EXPECT_EQ(piece<rt::MovieClip>("pan")->currentLabel(), "butter");
  EXPECT_TRUE(playing("put"));
  ticks(11);
  EXPECT_FALSE(playing("boil"));
  ticks();
  EXPECT_TRUE(playing("boil")) << "half a second later, the butter sizzles";
  ticks(12);
  EXPECT_TRUE(playing("boil")) << "and goes on sizzling";
  ASSERT_TRUE(runUntilStep(MELT));
  EXPECT_FALSE(playing("boil")) << "and stops once it has melted";
  runUntilStopped("pan");
  tapAt(ASIDE);
  EXPECT_EQ(step(), POWDER) << "a tap anywhere brings the powder";
}

TEST_F(S2Test, ASizzleDueAfterTheVisitEndedIsNotHeard) {
  runUntilStopped("pan");
  tapAt(PAN);
  ASSERT_EQ(step(), BUTTER);
  pressHome();
  ASSERT_TRUE(homeAsks());
  pressButton("btnHomeYes");
  ASSERT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
  pressButton("btnStart");
  ticks();
  ASSERT_EQ(step(), FIRST) << "a new visit begins at the pan";
  ticks(12);
  EXPECT_FALSE(playing("boil"));
}

TEST_F(S2Test, EveryTwelveHundredPixelsOfTravelStirOneStageAndTheRestIsDropped) {
  toStirring();
  auto clip = dough();
  stirStroke(50, 50, 11);  // 100 a frame
  EXPECT_DOUBLE_EQ(sub().mixValue(), 1100);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_NEAR(clip->rotation(), 110, 1e-9);
  stirStroke(-400, 0, 1);  // 1500 in all: a stage on, the 300 beyond lost
  EXPECT_DOUBLE_EQ(sub().mixValue(), 0);
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_TRUE(piece("pan.mixGuide") && !piece("pan.mixGuide")->visible()) << "the hint has done its work";
  EXPECT_TRUE(playing("mix"));
  EXPECT_NEAR(clip->rotation(), 150, 1e-9) << "the same way round, whichever way the finger goes";
  release(game().mousePos());
  ticks();
  EXPECT_EQ(step(), s2step::MIX) << "lifted before the end, the dough waits";
}

TEST_F(S2Test, TheLabelEndFinishesOnReleaseAndTheLastFrameAtOnce) {
  toStirring();
  while (dough()->currentLabel() != "end") stirOneStage();
  ASSERT_NE(dough()->currentFrame(), dough()->totalFrames());
  stirStroke(10, 0, 3);
  EXPECT_EQ(step(), s2step::MIX) << "the finger still down";
  release(game().mousePos());
  ticks();
  EXPECT_EQ(step(), FIX);
  EXPECT_TRUE(playing("finish"));
}

TEST_F(S2Test, ADoughAtItsLastFrameIsDoneWithTheFingerStillDown) {
  toStirring();
  auto clip = dough();
  while (clip->currentLabel() != "end") stirOneStage();
  for (int i = 0; i < 80 && !clip->isPlaying(); ++i) stirStroke(i % 2 ? -100 : 100, 0, 1);
  while (step() == s2step::MIX && clip->currentFrame() < clip->totalFrames()) ticks();
  ticks();
  EXPECT_EQ(clip->currentFrame(), clip->totalFrames());
  EXPECT_TRUE(game().mouseDown());
  EXPECT_EQ(step(), FIX);
}

// The dough turns on in the stirring direction until it stands upright.
TEST_F(S2Test, RightingTurnsOnInTheStirringDirection) {
  struct Case {
    double left, turns;
  };
  for (const Case c : {Case{10, 350}, Case{-10, 10}, Case{170, 190}}) {
    SCOPED_TRACE(c.left);
    toStirring();
    while (dough()->currentLabel() != "end") stirOneStage();
    release(game().mousePos());
    ticks();
    ASSERT_EQ(step(), FIX);
    auto clip = dough();
    clip->setRotation(c.left);
    double turned = 0;
    for (int i = 0; i < 200 && step() == FIX; ++i) {
      const double before = clip->rotation();
      ticks();
      turned += std::fmod(clip->rotation() - before + 360, 360);
    }
    EXPECT_EQ(step(), MIXED);
    EXPECT_DOUBLE_EQ(clip->rotation(), 0);
    EXPECT_NEAR(turned, c.turns, 1e-6);
    pressHome();
    pressButton("btnHomeYes");
    pressButton("btnStart");
    ticks();
  }
}

TEST_F(S2Test, TheEggThenTheSecondDoughThenSqueezing) {
  toStirring();
  stirToTheEnd();
  EXPECT_EQ(piece<rt::MovieClip>("pan")->currentLabel(), "mixed");
  tapAt(ASIDE);
  EXPECT_EQ(step(), EGG);
  EXPECT_TRUE(playing("put"));
  ASSERT_TRUE(runUntilStep(MIX2));
  EXPECT_DOUBLE_EQ(sub().mixValue(), 0);
  ASSERT_TRUE(piece("pan.mixDough2"));
  stirToTheEnd();
  EXPECT_EQ(phase(), s2phase::DOUGH);
}

// After the second stirring the game moves on by itself, or at once at a touch.
TEST_F(S2Test, SqueezingComesAfterFortyEightFramesOrAtATouch) {
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(touch);
    toStirring();
    stirToTheEnd();
    tapAt(ASIDE);
    ASSERT_TRUE(runUntilStep(MIX2));
    stirToTheEnd();
    ASSERT_EQ(step(), DOUGH_END);
    int frames = 0;
    if (touch) press(ASIDE);
    while (phase() == s2phase::DOUGH && frames < 100) {
      ticks();
      ++frames;
    }
    if (touch) release(ASIDE);
    EXPECT_EQ(phase(), s2phase::SQUEEZE);
    // by itself on the step's frame 49, the first whose count exceeds 48 (counted from 0)
    EXPECT_EQ(frames, touch ? 1 : 50);
    if (touch) break;
    pressHome();
    if (homeAsks()) pressButton("btnHomeYes");
    ticks();
    pressButton("btnStart");
    ticks();
  }
}

}  // namespace
}  // namespace s2test
