// Squeezing and baking: a blob is squeezed out at a tap while the bag rests, once; the three go
// into the oven and rise three seconds into the baking.
#include <gtest/gtest.h>

#include "s2_fixture.h"

namespace s2test {
namespace {

using namespace s2step;

class OvenTest : public S2Test {
 protected:
  void SetUp() override {
    S2Test::SetUp();
    makeDough();
    ASSERT_TRUE(runUntilStep(NONE));
  }
  std::shared_ptr<rt::MovieClip> blob(int n) { return piece<rt::MovieClip>("bakeDough" + std::to_string(n)); }
};

TEST_F(OvenTest, ATapSqueezesABlobOutOnce) {
  squeeze(1);
  EXPECT_EQ(step(), SQUEEZE);
  EXPECT_EQ(blob(1)->currentLabel(), "squeeze");
  EXPECT_EQ(piece<rt::MovieClip>("squeezeAnime")->currentLabel(), "act1");
  EXPECT_FALSE(piece("tapGuide1")->visible());
  EXPECT_TRUE(piece("tapGuide0")->visible());
  EXPECT_TRUE(playing("put"));
  squeeze(0);  // while the bag is still at work
  EXPECT_EQ(blob(0)->currentFrame(), 1);
  ASSERT_TRUE(runUntilStep(NONE));
  squeeze(1);  // already out
  EXPECT_EQ(step(), NONE);
  EXPECT_FALSE(piece<rt::MovieClip>("squeezeAnime")->isPlaying());
  tapAt(ASIDE);
  EXPECT_EQ(step(), NONE);
  squeeze(0);
  EXPECT_EQ(step(), SQUEEZE);
}

// With the three out, the oven comes after a second, or at once at a tap.
TEST_F(OvenTest, TheOvenComesAfterASecondOrAtATap) {
  squeezeAll();
  int frames = 0;
  while (phase() == s2phase::SQUEEZE && frames < 60) {
    ticks();
    ++frames;
  }
  EXPECT_EQ(phase(), s2phase::BAKE);
  EXPECT_EQ(frames, 26) << "on the step's frame 25, the first whose count exceeds 24";
  EXPECT_EQ(game().mainClip()->currentLabel(), "bake");
}

TEST_F(OvenTest, ThePuffsRiseThreeSecondsIntoTheBaking) {
  squeezeAll();
  tapAt(ASIDE);
  ASSERT_TRUE(runUntilStep(BAKING));
  EXPECT_EQ(game().mainClip()->currentLabel(), "baking");
  EXPECT_TRUE(playing("switch"));
  EXPECT_TRUE(playing("oven"));
  while (sub().stateFrame() < 72) ticks();  // the next frame is the step's 72nd, counted from 0
  for (int n = 0; n < 3; ++n) EXPECT_EQ(blob(n)->currentLabel(), "squeezed") << n;
  EXPECT_TRUE(playing("oven")) << "the oven hums on while it bakes";
  ticks();
  for (int n = 0; n < 3; ++n) EXPECT_EQ(blob(n)->currentLabel(), "bake") << n;
  ASSERT_TRUE(runUntilStep(BAKED, 100));
  EXPECT_EQ(blob(0)->currentLabel(), "baked");
  EXPECT_EQ(game().mainClip()->currentLabel(), "baked");
  EXPECT_FALSE(playing("oven"));
  EXPECT_TRUE(playing("ovenFinish"));
  tapAt(ASIDE);
  EXPECT_EQ(phase(), s2phase::CREAM);
  EXPECT_FALSE(playing("ovenFinish"));
  EXPECT_TRUE(playing("finish"));
}

}  // namespace
}  // namespace s2test
