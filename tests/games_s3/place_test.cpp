// Placing the three chocolates: on to "place" from the choice, chocolates dragged (the topmost
// first), backgrounds round in both directions, the finished picture on white and cut to its
// size, and the home dialog's hold on the game.
#include <gtest/gtest.h>

#include "case_name.h"
#include "framework/CButton.h"
#include "runtime/bitmap.h"
#include "s3_deco_fixture.h"

namespace s3test {
namespace {

class PlaceTest : public S3DecoTest {
 protected:
  void SetUp() override {
    S3DecoTest::SetUp();
    pressButton("btnNext");
    ticks();
    ASSERT_EQ(phase(), S3_Main::PHASE_PLACE);
  }
  bool playing(const char* sound) { return game().sound().Get(sound)->isPlaying(); }
  rt::MovieClip& bg() { return *piece<rt::MovieClip>("bg"); }
  // The middle of chocolate n's picture on the stage.
  rt::Point middleOf(int n) { return sub().chocos[std::size_t(n)]->localToGlobal({250, 250}); }
  // Ends the visit to the scene, so whatever a test needs from the chocolates or the background
  // has to be read before this call.
  rt::BitmapDataPtr finish() {
    pressButton("btnFinish");
    return game().saveImage();
  }
};

TEST_F(PlaceTest, NextLeavesTheChoiceForGoodWithTheChocolatesWhereTheyStood) {
  EXPECT_TRUE(playing("change"));
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
  EXPECT_EQ(bg().currentFrame(), 1);
  EXPECT_EQ(piece("btnSelect0"), nullptr) << "no way back to the choice";
  EXPECT_DOUBLE_EQ(sub().chocos[0]->scaleX(), sub().chocos[1]->scaleX());
}

TEST_F(PlaceTest, AChocolateFollowsTheFingerWithoutLimitsAndTheTopmostIsTakenFirst) {
  const rt::Point start = {sub().chocos[1]->x(), sub().chocos[1]->y()};
  dragTo(middleOf(1), {middleOf(1).x + 40, middleOf(1).y + 600}, 6);
  EXPECT_EQ(sub().chocoId, 1);
  EXPECT_DOUBLE_EQ(sub().chocos[1]->x(), start.x + 40);
  EXPECT_DOUBLE_EQ(sub().chocos[1]->y(), start.y + 600) << "even off the picture";
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);

  // Chocolate 2 over chocolate 1: a touch where both lie takes 2.
  sub().chocos[2]->setPosition(sub().chocos[1]->x() + 20, sub().chocos[1]->y());
  const rt::Point both = middleOf(1);
  const double x1 = sub().chocos[1]->x();
  dragTo(both, {both.x - 100, both.y}, 4);
  EXPECT_EQ(sub().chocoId, 2);
  EXPECT_DOUBLE_EQ(sub().chocos[1]->x(), x1);
}

struct Turn {
  const char* name;
  const char* button;
  int from;  // 0: the last frame
  // 0 again means the last frame. Frames count from 1, so 0 is free to stand for a number the
  // table does not know; the test puts totalFrames() in its place.
  int to;
};

class BackgroundTest : public PlaceTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(BackgroundTest, TheWedgesStepTheBackgroundsRoundInBothDirections) {
  const Turn c = GetParam();
  const int last = bg().totalFrames();
  // The table steps between frames 2 and 3, so at least three are needed. With five, say, left
  // from the first starts at 1 and has to end at 5.
  ASSERT_GT(last, 2);
  bg().gotoAndStop(c.from == 0 ? last : c.from);
  pressButton(c.button);
  EXPECT_EQ(bg().currentFrame(), c.to == 0 ? last : c.to) << c.name;
  EXPECT_TRUE(playing("button"));
}

INSTANTIATE_TEST_SUITE_P(Turns, BackgroundTest,
                         ::testing::Values(Turn{"right: the next", "rightWedge", 2, 3},
                                           Turn{"right from the last: the first", "rightWedge", 0, 1},
                                           Turn{"left: the previous", "leftWedge", 3, 2},
                                           Turn{"left from the first: the last", "leftWedge", 1, 0}),
                         testnames::ByName());

// The colour the chocolate shows at a stage point, from its own picture.
std::uint32_t chocolateAt(const rt::MovieClip& choco, rt::Point stagePoint) {
  // Maps the stage point back into the picture's own pixels, whatever the chocolate's place and
  // scale, and cuts the fractions off. A first child that is not a bitmap gives 0, which is fully
  // transparent.
  const rt::Point at = choco.globalToLocal(stagePoint);
  auto picture = std::dynamic_pointer_cast<rt::Bitmap>(choco.getChildAt(0));
  return picture ? picture->bitmapData()->getPixel32(int(at.x), int(at.y)) : 0;
}

// Compares alpha, red, green and blue one by one and allows a difference of up to 16 in each: 0x80
// and 0x90 pass, 0x80 and 0x91 do not. The casts to int come before the subtraction, since an
// unsigned difference below zero would wrap to a huge number.
bool near(std::uint32_t p, std::uint32_t q) {
  for (int shift : {0, 8, 16, 24})
    if (std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)) > 16) return false;
  return true;
}

TEST_F(PlaceTest, ThePictureIsTheBackgroundAndTheChocolatesAsShownWhiteWhereNothingCovers) {
  // The background's picture narrowed to its left half leaves the right half bare.
  auto art = std::dynamic_pointer_cast<rt::Bitmap>(bg().getChildAt(0));
  ASSERT_TRUE(art);
  art->setScaleX(0.5);
  dragTo(middleOf(0), {middleOf(0).x - 100, middleOf(0).y + 400}, 6);  // partly off the left edge
  dragTo(middleOf(2), {middleOf(2).x, 900 - 30}, 6);                   // partly below the picture
  ASSERT_LT(sub().chocos[0]->getBounds(nullptr).x, 0);
  // One point in the picture's first column and one in its bottom row, 899 of a height of 900,
  // each in line with its chocolate's middle. Their colours are taken before finish() ends the
  // scene.
  const rt::Point edge{0, middleOf(0).y}, low{middleOf(2).x, 899};
  const std::uint32_t atEdge = chocolateAt(*sub().chocos[0], edge), atBottom = chocolateAt(*sub().chocos[2], low);
  // At half width, column 200 of the art is shown at x 100, which is where the finished picture is
  // compared below.
  const std::uint32_t background = art->bitmapData()->getPixel32(200, 60);
  auto picture = finish();  // the visit ends with the scene: only the picture stays
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 768);
  EXPECT_EQ(picture->height(), 900);
  EXPECT_EQ(picture->getPixel32(700, 60), 0xFFFFFFFFu) << "white where the background does not cover";
  EXPECT_TRUE(near(picture->getPixel32(100, 60), background)) << "the background";
  EXPECT_TRUE(near(picture->getPixel32(int(edge.x), int(edge.y)), atEdge)) << "the chocolate up to the picture's edge";
  EXPECT_TRUE(near(picture->getPixel32(int(low.x), int(low.y)), atBottom)) << "and down to its bottom row: the rest is cut";
  ticks();
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
  EXPECT_TRUE(playing("change"));
}

TEST_F(PlaceTest, UnderTheHomeDialogNothingMovesAndNoButtonActs) {
  pressHome();
  ASSERT_TRUE(homeAsks());
  const double x = sub().chocos[1]->x();
  const int frame = bg().currentFrame();
  dragTo(middleOf(1), {middleOf(1).x + 100, middleOf(1).y}, 4);
  EXPECT_DOUBLE_EQ(sub().chocos[1]->x(), x);
  // Hands the release straight to the game instead of tapping, so the refusal has to come from the
  // game's own handler and not from a missed touch.
  EXPECT_FALSE(game().buttonRelease(*CButton::getByID("rightWedge")));
  EXPECT_EQ(bg().currentFrame(), frame);
  pressButton("btnHomeNo");
  ticks(12);
  dragTo(middleOf(1), {middleOf(1).x + 100, middleOf(1).y}, 4);
  // Exactly one drag counts: had the one made under the dialog been stored up, the end would be x
  // + 200.
  EXPECT_DOUBLE_EQ(sub().chocos[1]->x(), x + 100) << "the dialog gone, the game goes on";
}

using ChoiceTest = S3DecoTest;

TEST_F(ChoiceTest, AChocolateWhileOneIsDecoratedHasNoHomeButtonAndTheChoiceHasOne) {
  EXPECT_TRUE(piece("selectGuide")->visible());
  tapAt({384, 800});
  EXPECT_FALSE(piece("selectGuide")->visible()) << "any touch hides the hint";
  pressButton("btnSelect2");
  EXPECT_TRUE(game().sound().Get("button")->isPlaying());
  ticks(13);
  EXPECT_EQ(phase(), S3_Main::PHASE_DECO);
  // tapButton gives false when the button takes no tap; once the chocolate is finished, the home
  // button works in the choice.
  EXPECT_FALSE(tapButton("btnHome")) << "no way home while decorating";
  pressButton("btnFinish");
  ticks(13);
  pressHome();
  EXPECT_TRUE(homeAsks());
}

}  // namespace
}  // namespace s3test
