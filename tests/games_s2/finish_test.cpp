// The backgrounds, the finish and the finished picture; and what the home confirmation leaves to
// the game meanwhile.
#include <gtest/gtest.h>

#include "s2_tower_fixture.h"

namespace s2test {
namespace {

class FinishTest : public S2TowerTest {
 protected:
  // Each test starts in the decorating phase with nothing placed, and goes on to the backgrounds
  // itself if it needs them.
  void SetUp() override {
    S2TowerTest::SetUp();
    enterDeco();
  }
  void toBackgrounds() {
    finishDeco();
    ticks(12);
  }
  int bgFrame() { return piece<rt::MovieClip>("mainImage.bg")->currentFrame(); }
  void flickBy(double dx) {
    flick("mainImage", dx, 3);
    ticks();
  }
};

TEST_F(FinishTest, FlickedOrSteppedTheBackgroundsStopAtTheFirstAndTheTenth) {
  toBackgrounds();
  EXPECT_EQ(bgFrame(), 1);
  flickBy(40);  // to the right: the one before, and there is none
  EXPECT_EQ(bgFrame(), 1);
  EXPECT_TRUE(playing("button"));
  EXPECT_FALSE(piece("bgGuide")->visible());
  flickBy(-40);
  EXPECT_EQ(bgFrame(), 2);
  // From frame 2 nine steps would lead to 11, so the last press proves that the arrow stops at 10
  // too.
  for (int k = 0; k < 9; ++k) pressButton("btnRight");
  EXPECT_EQ(bgFrame(), 10);
  // Silenced first, so the button sound checked below can only come from the flick, which sounds
  // even where no further background follows.
  game().sound().StopAllSE();
  flickBy(-40);
  EXPECT_EQ(bgFrame(), 10);
  EXPECT_TRUE(playing("button"));
  pressButton("btnLeft");
  EXPECT_EQ(bgFrame(), 9);
  drag(384, 400, -5, 0, 3, 0, true);  // too slow to be a flick
  ticks();
  EXPECT_EQ(bgFrame(), 9);
}

TEST_F(FinishTest, TheSavedPictureIsTheBackgroundAndTheTowerAloneAndGoesToTheAlbum) {
  toBackgrounds();
  // Two steps from frame 1 show frame 3; the art is counted from 0, hence S2_BgArt2 in the
  // comparison below.
  pressButton("btnRight");
  pressButton("btnRight");
  pressButton("btnOK");
  ticks();
  EXPECT_EQ(phase(), s2phase::FINISH);
  EXPECT_TRUE(playing("fanfare"));
  ticks(12);
  // Clears what the earlier presses left playing, so the last check speaks for the save button
  // alone.
  game().sound().StopAllSE();
  pressButton("btnSave");
  ticks();
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
  const auto picture = sub().saveImage;
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 768);
  EXPECT_EQ(picture->height(), 904);
  // Under the banner the picture shows the background, not the banner.
  auto bg = library->bitmap("S2_BgArt2");
  EXPECT_EQ(picture->getPixel32(384, 70), bg->getPixel32(384, 70));
  EXPECT_FALSE(playing("button"));
}

TEST_F(FinishTest, UnderTheHomeQuestionTheGameTakesNoButtonButGoesOnAfterNo) {
  pressButton("btnOK");
  ticks();
  ASSERT_EQ(step(), s2step::CHECK);
  pressHome();
  ticks();
  ASSERT_TRUE(homeAsks());
  auto yes = CButton::getByID("btnYes");
  ASSERT_TRUE(yes);
  // The handler is called directly and must refuse; the phase shows that the press had no effect
  // either.
  EXPECT_FALSE(game().buttonRelease(*yes));
  EXPECT_EQ(phase(), s2phase::DECO);
  pressButton("btnHomeNo");
  ticks(12);
  ASSERT_FALSE(homeAsks());
  // The same button, pressed once the home question is gone, now leads on: the decorating question
  // was still standing underneath.
  pressButton("btnYes");
  ticks();
  EXPECT_EQ(phase(), s2phase::BG);
}

// No question is asked here: home leads straight to the title, and neither the decoration layer
// nor a held decoration may outlive the visit.
TEST_F(FinishTest, HomeBetweenTwoStepsLeavesTheTowerForTheTitle) {
  toBackgrounds();
  pressHome();
  ticks(2);
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
  EXPECT_FALSE(sub().layer());
  EXPECT_EQ(sub().target(), nullptr);
}

}  // namespace
}  // namespace s2test
