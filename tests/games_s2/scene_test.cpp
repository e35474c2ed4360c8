// The scene "main" of the puff tower game as a whole: where a visit begins, what its end drops,
// and the game going on under the home dialog, whose own buttons stay its own.
#include <gtest/gtest.h>

#include "s2_fixture.h"

namespace s2test {
namespace {

using namespace s2step;

TEST_F(S2Test, AVisitBeginsAtThePanWaitingForTheButter) {
  EXPECT_EQ(phase(), s2phase::DOUGH);
  EXPECT_EQ(step(), FIRST);
  ASSERT_TRUE(piece("pan"));
  EXPECT_EQ(piece<rt::MovieClip>("pan")->currentLabel(), "first");
}

TEST_F(S2Test, LeavingTheKitchenEndsTheGameAndItsSounds) {
  makeDough();
  squeezeAll();
  tapAt(ASIDE);
  ASSERT_TRUE(runUntilStep(BAKING));
  ASSERT_TRUE(playing("oven"));
  pressHome();
  ASSERT_TRUE(homeAsks());
  pressButton("btnHomeYes");
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
  EXPECT_EQ(step(), NONE);
  EXPECT_FALSE(playing("oven"));
  EXPECT_TRUE(game().sound().bgm && game().sound().bgm->isPlaying()) << "the music goes on";
  pressButton("btnStart");
  ticks();
  EXPECT_EQ(phase(), s2phase::DOUGH);
  EXPECT_EQ(step(), FIRST);
}

TEST_F(S2Test, BetweenTwoStepsHomeLeavesAtOnce) {
  makeDough();
  runUntilStopped("");
  ASSERT_EQ(step(), NONE);
  pressHome();
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
}

// The game runs on under the dialog and takes the touches beside its buttons. Between two steps
// home leaves at once, so the dialog is opened while a step is under way.
TEST_F(S2Test, TouchesUnderTheHomeDialogStillStirSqueezeAndFill) {
  toStirring();
  pressHome();
  ASSERT_TRUE(homeAsks());
  stirStroke(100, 0, 5);
  EXPECT_DOUBLE_EQ(sub().mixValue(), 500) << "stirred";
  release(game().mousePos());
  ticks();
  pressButton("btnHomeNo");
  finishDough();
  squeeze(0);
  pressHome();  // while the bag squeezes
  ASSERT_TRUE(homeAsks());
  ASSERT_TRUE(runUntilStep(NONE));
  squeeze(1);
  EXPECT_EQ(step(), SQUEEZE) << "squeezed";
  pressButton("btnHomeNo");
  ASSERT_TRUE(runUntilStep(NONE));
  squeeze(2);
  ASSERT_TRUE(runUntilStep(END));
  tapAt(ASIDE);
  ASSERT_TRUE(runUntilStep(BAKED));
  pressHome();
  ASSERT_TRUE(homeAsks());
  tapAt(ASIDE);
  EXPECT_EQ(phase(), s2phase::CREAM);
  runUntilStopped("");
  fill(1);
  EXPECT_EQ(piece<rt::MovieClip>("puffs.puff1")->currentLabel(), "squeeze") << "filled";
  EXPECT_TRUE(homeAsks());
}

// A tap on the dialog's answer is the dialog's, even where a blob lies under it.
TEST_F(S2Test, TheDialogsAnswersDoNotSqueezeTheBlobUnderThem) {
  makeDough();
  squeeze(0);
  pressHome();
  ASSERT_TRUE(homeAsks());
  ASSERT_TRUE(runUntilStep(NONE));
  auto no = CButton::getByID("btnHomeNo");
  const rt::Rect r = no->getBounds(nullptr);
  ASSERT_TRUE(isOn(piece("bakeDough2").get(), {r.x + r.width / 2, r.y + r.height / 2}));
  pressButton("btnHomeNo");
  EXPECT_FALSE(homeAsks());
  EXPECT_EQ(piece<rt::MovieClip>("bakeDough2")->currentFrame(), 1);
  EXPECT_EQ(step(), NONE);
}

TEST_F(S2Test, WhileTheIndicatorIsUpEveryReleaseIsSwallowed) {
  game().showProcessing(true);
  EXPECT_TRUE(game().buttonRelease(*CButton::getByID("btnHome")));
  EXPECT_FALSE(homeAsks());
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_MAIN);
}

}  // namespace
}  // namespace s2test
