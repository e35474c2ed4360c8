// The side and background steps, the crackers and the finished picture.
#include <gtest/gtest.h>

#include "case_name.h"
#include "s1_fixture.h"

namespace s1test {
namespace {

class DressingTest : public S1Test {
 protected:
  void SetUp() override {
    S1Test::SetUp();
    buildCake();
    pressButton("btnNext");
    ticks();
    ASSERT_EQ(state(), "side");
  }
  int frameOf(const char* designs) { return piece<rt::MovieClip>(designs)->currentFrame(); }
  int framesOf(const char* designs) { return piece<rt::MovieClip>(designs)->totalFrames(); }
  // A release after a sideways drag of dx per frame (a flick when fast).
  void swipe(double dx) { drag(384, 400, dx, 0, 3, 0, false); }
};

struct Swipe {
  const char* name;
  double dx;  // per frame
  // The number of designs comes from the clip, which is at hand only while a test runs, so the
  // table writes 0 and the test turns it into totalFrames.
  int from;   // frame of the designs before, counting 0 as the last frame
  int to;     // after, the same way
};

class SwipeTest : public DressingTest, public ::testing::WithParamInterface<Swipe> {};

TEST_P(SwipeTest, AFlickStepsTheSideDesignsAndWraps) {
  const Swipe c = GetParam();
  auto side = piece<rt::MovieClip>("cake.side");
  side->gotoAndStop(c.from == 0 ? framesOf("cake.side") : c.from);
  swipe(c.dx);
  EXPECT_EQ(side->currentFrame(), c.to == 0 ? framesOf("cake.side") : c.to) << c.name;
  EXPECT_FALSE(piece("sideGuide")->visible()) << "any release hides the hint";
}

INSTANTIATE_TEST_SUITE_P(Swipes, SwipeTest,
                         ::testing::Values(Swipe{"to the right: the previous", 45, 3, 2},
                                           Swipe{"to the right from the first: the last", 45, 1, 0},
                                           Swipe{"to the left: the next", -45, 2, 3},
                                           Swipe{"to the left from the last: the first", -45, 0, 1},
                                           Swipe{"a slow drag: none", 3, 2, 2}),
                         testnames::ByName());

TEST_F(DressingTest, TheTapThatBeganTheStepChangesNothingAndTheArrowsWrapToo) {
  EXPECT_EQ(frameOf("cake.side"), 1);
  EXPECT_TRUE(piece("sideGuide")->visible()) << "the next button's release came in the step's first frame";
  pressButton("btnLeft");
  // Frames run from 1 to totalFrames, so left from 1 goes to the end and right from there returns
  // to 1.
  EXPECT_EQ(frameOf("cake.side"), framesOf("cake.side"));
  EXPECT_TRUE(sounding("button"));
  pressButton("btnRight");
  EXPECT_EQ(frameOf("cake.side"), 1);

  pressButton("btnNext");
  ASSERT_EQ(state(), "bg");
  EXPECT_TRUE(sounding("change"));
  // The cake slides over several frames; 14 are enough for it to arrive.
  ticks(14);
  EXPECT_DOUBLE_EQ(piece("cake")->y(), 0) << "slid to the picture's place";
  swipe(-45);
  EXPECT_EQ(frameOf("cake.bg"), 2);
  // The same swipe serves both steps, so this shows that the flick reached the current step's clip
  // alone. The side is on 1 because the arrows above wrapped back to it.
  EXPECT_EQ(frameOf("cake.side"), 1) << "the background step leaves the sides alone";
  EXPECT_FALSE(piece("bgGuide")->visible());
}

TEST_F(DressingTest, NextSavesTheCakeAtOnceBeforeTheCrackersHaveBurst) {
  pressButton("btnRight");
  pressButton("btnNext");
  ticks(14);
  pressButton("btnNext");
  ASSERT_EQ(state(), "finish");
  EXPECT_TRUE(sounding("finish"));
  ticks(3);
  // The crackers are still playing, so the press on next that follows shows that leaving does not
  // wait for the state "finished".
  EXPECT_LT(piece<rt::MovieClip>("crackerR")->currentFrame(), 34) << "not burst yet";
  pressButton("btnNext");
  // Read before the further frame after which the album is expected: the picture must not depend
  // on the album to be made.
  auto picture = game().saveImage();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 768);
  EXPECT_EQ(picture->height(), 900);
  EXPECT_EQ(picture->getPixel32(384, 620) >> 24, 0xFFu) << "the bottom tier";
  EXPECT_EQ(picture->getPixel32(5, 5) >> 24, 0xFFu) << "the background";
  ticks();
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
  ASSERT_NE(game().sub(), nullptr) << "the game state outlives the scene";
  EXPECT_EQ(game().sub()->step, 0) << "the page it was on";
  EXPECT_EQ(game().saveImage(), picture);
}

TEST_F(DressingTest, TheNextCakeStartsOnAnEmptyStand) {
  // Noted before the background step slides the cake to 0, as the next cake must begin from here
  // and not from where the last one ended.
  const double buildingY = piece("cake")->y();
  // Side and background are both moved off frame 1, so the checks below can tell a reset from a
  // choice never made.
  pressButton("btnRight");
  pressButton("btnNext");
  ticks(14);
  pressButton("btnRight");
  pressButton("btnNext");
  pressButton("btnNext");
  ticks();
  ASSERT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
  // Back in by the title, start and the how-to pages, as on a first visit but with an earlier cake
  // behind it: tiers, creams, page and designs must all be found cleared.
  game().changeScene(SubGameShell::SCENE_TITLE);
  ticks();
  pressButton("btnStart");
  ticks();
  pressButton("btnNext");
  ticks();
  ASSERT_EQ(game().scene(), SubGameShell::SCENE_MAIN);
  EXPECT_EQ(state(), "selectDesc");
  EXPECT_EQ(sub().step, 0);
  EXPECT_EQ(sub().menu, nullptr);
  EXPECT_TRUE(decorations().empty());
  for (int t = 0; t < 3; ++t) {
    EXPECT_FALSE(piece("cake.cake" + std::to_string(t))->visible()) << t;
    EXPECT_EQ(piece<rt::Container>("cake.cream" + std::to_string(t))->numChildren(), 0) << t;
  }
  EXPECT_FALSE(piece("cake.shadow")->visible());
  EXPECT_EQ(frameOf("cake.side"), 1);
  EXPECT_EQ(frameOf("cake.bg"), 1);
  EXPECT_DOUBLE_EQ(piece("cake")->y(), buildingY);
  EXPECT_TRUE(piece("selectDesc")->visible());
  // Sponges fill the tiers in order, so landing on cake0 shows that the count really restarted and
  // not just that the old pieces were hidden.
  putSponge(3);
  EXPECT_TRUE(piece("cake.cake0")->visible()) << "the first tier again";
}

// The release that steps into the backgrounds comes in their first frame: a flick then is no choice.
TEST_F(DressingTest, AFlickThatPressesNextIntoTheBackgroundsChoosesNone) {
  const rt::Point next = centreOf("nextButton.a_btnNext");
  EXPECT_DOUBLE_EQ(piece("nextButton.a_btnNext")->scaleX(), 1) << "pressed as it grew in, it is whole again";
  // Starts 24 px right of the button's middle and goes 16 left in each of two frames, ending 8 px
  // left of it, so the finger is moving fast yet lifts on the button.
  drag(next.x + 24, next.y, -16, 0, 2, 0, true);
  ASSERT_EQ(state(), "bg") << next.x << "," << next.y;
  // Without this speed the next check would pass for a mere tap and show nothing about flicks.
  EXPECT_LT(game().mouseFlickVel().x, -10) << "let go as a flick";
  EXPECT_EQ(frameOf("cake.bg"), 1);
  EXPECT_TRUE(piece("bgGuide")->visible());
}

struct CrackersEnd {
  const char* name;
  bool homeAsks;  // the home dialog is up while they burst
};

class CrackersEndTest : public DressingTest, public ::testing::WithParamInterface<CrackersEnd> {};

TEST_P(CrackersEndTest, TheCrackersFadeWhenTheRightOneEnds) {
  pressButton("btnNext");
  ticks(14);
  pressButton("btnNext");
  ASSERT_EQ(state(), "finish");
  // Unlike a sponge in flight or a gliding strip, the crackers play on under the dialog, so
  // "finished" has to come without an answer.
  if (GetParam().homeAsks) pressHome();
  ASSERT_TRUE(runUntilState("finished", 120));
  EXPECT_EQ(homeAsks(), GetParam().homeAsks);
  auto right = piece<rt::MovieClip>("crackerR");
  EXPECT_EQ(right->currentFrame(), right->totalFrames());
  ticks(14);
  EXPECT_DOUBLE_EQ(right->alpha(), 0);
  EXPECT_DOUBLE_EQ(piece("crackerL")->alpha(), 0);
  // Answered first, so that next is pressed with nothing over it.
  if (GetParam().homeAsks) pressButton("btnHomeNo");
  pressButton("btnNext");
  ticks();
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
}

INSTANTIATE_TEST_SUITE_P(Dialog, CrackersEndTest,
                         ::testing::Values(CrackersEnd{"with nothing over them", false},
                                           CrackersEnd{"under the home dialog", true}),
                         testnames::ByName());

}  // namespace
}  // namespace s1test
