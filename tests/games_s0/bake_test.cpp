// From the dough to the oven and out again.
#include <gtest/gtest.h>

#include "s0_fixture.h"

namespace s0test {
namespace {

class BakeTest : public S0Test {
 protected:
  // Cup 4 and dough 6 are chosen so that the tests can tell them from the first ones: item n shows
  // as frame n + 1, hence frames 5 and 7 below.
  void SetUp() override {
    S0Test::SetUp();
    tapPart("cupMenu.btnCup4");
    pressButton("btnNext");
    tapPart("doughMenu.btnDough6");
    ASSERT_EQ(sub().doughId, 6);
  }
  // Looked up anew on each call, and null once the animation has left the stage; a pointer kept
  // from an earlier call would hide that.
  std::shared_ptr<rt::MovieClip> bake() { return piece<rt::MovieClip>("bake"); }
};

TEST_F(BakeTest, TheOvenSlidesInThenTheDoughRisesFromFrame68AndTheBakeEndsAt175) {
  pressButton("btnNext");
  EXPECT_EQ(state(), "toBake");
  ASSERT_TRUE(runUntilState("bake", 30));
  EXPECT_LE(piece("bakeBG")->x(), 0);
  EXPECT_DOUBLE_EQ(piece("bakeBG")->y(), -188);
  ASSERT_TRUE(bake());
  EXPECT_EQ(piece<rt::MovieClip>("bake.cup.cup")->currentFrame(), 5);
  EXPECT_EQ(piece<rt::MovieClip>("bake.cup.dough")->currentFrame(), 7);
  EXPECT_EQ(piece<rt::MovieClip>("bake.cup.baked")->currentFrame(), 7);

  // The count of 100 ends the loop if the clip stands still, and the ASSERT after it then reports
  // the frame it stuck at.
  for (int i = 0; i < 100 && bake()->currentFrame() < 67; ++i) ticks();
  ASSERT_EQ(bake()->currentFrame(), 67);
  EXPECT_EQ(piece<rt::MovieClip>("bake.cup")->currentFrame(), 1) << "the dough waits for the oven";
  // One single tick separates the waiting dough from the rising one, which pins the start to frame
  // 68.
  ticks();
  ASSERT_EQ(bake()->currentFrame(), 68);
  auto cup = piece<rt::MovieClip>("bake.cup");
  EXPECT_EQ(cup->currentLabel(), "action");
  EXPECT_TRUE(cup->isPlaying());

  ASSERT_TRUE(runUntilState("toDeco", 120));
  EXPECT_EQ(game().mainClip()->currentLabel(), "deco");
  ASSERT_TRUE(runUntilState("deco", 30));
  EXPECT_GE(piece("bakeBG")->x(), 768);
  // The decorated cake is another clip than the one in the oven, so the choice of cup and dough
  // has to be carried over to it.
  EXPECT_EQ(piece<rt::MovieClip>("cake.cup")->currentFrame(), 5);
  EXPECT_EQ(piece<rt::MovieClip>("cake.dough")->currentFrame(), 7);
  EXPECT_EQ(sub().container->parent(), piece("cake.deco").get());
  EXPECT_NE(sub().paint, nullptr);
  EXPECT_NE(sub().cache, nullptr);
}

TEST_F(BakeTest, NextDuringTheBakeGoesStraightToDecorating) {
  pressButton("btnNext");
  ASSERT_TRUE(runUntilState("bake", 30));
  ticks(20);
  // Were the bake already over, the press below would prove nothing about cutting it short.
  ASSERT_TRUE(bake()->isPlaying());
  pressButton("btnNext");
  EXPECT_EQ(state(), "toDeco");
  EXPECT_EQ(game().mainClip()->currentLabel(), "deco");
  EXPECT_FALSE(bake()) << "the bake animation left with its section";
  ASSERT_TRUE(runUntilState("deco", 30));
}

// Both slides, toBake and toDeco, ignore the button; only the bake between them can be skipped.
TEST_F(BakeTest, NextWaitsWhileTheOvenSlides) {
  pressButton("btnNext");
  ASSERT_EQ(state(), "toBake");
  pressButton("btnNext");
  EXPECT_EQ(state(), "toBake");
  ASSERT_TRUE(runUntilState("bake", 30));
  pressButton("btnNext");
  ASSERT_EQ(state(), "toDeco");
  pressButton("btnNext");
  EXPECT_EQ(state(), "toDeco");
}

}  // namespace
}  // namespace s0test
