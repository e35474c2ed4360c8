// Decorating with the pen: the colour and size strips and their rules, strokes that stay on the
// chocolate and take on its shading, and finishing, which flattens the decoration into it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "runtime/bitmap.h"
#include "s3_deco_fixture.h"

namespace s3test {
namespace {

std::uint32_t alphaOf(std::uint32_t argb) { return argb >> 24; }

// Decorates chocolate 1, so its picture and shading are bases[1] and shadows[1], and chocolate 0
// serves as one of those that fade out.
class DecoPenTest : public S3DecoTest {
 protected:
  void SetUp() override {
    S3DecoTest::SetUp();
    chooseChocolate(1);
  }
  bool playing(const char* sound) { return game().sound().Get(sound)->isPlaying(); }
  // Frame 1 stands for no colour; colour c shows frame 2 + c, so colour 5 shows frame 7.
  int penFrame() { return piece<rt::MovieClip>("penMenu")->currentFrame(); }
  // The two strips take turns, so both are looked at: one shown without the other hidden does not
  // pass.
  bool sizesShow() { return piece("penSizeMenu")->visible() && !piece("penMenu")->visible(); }
  // The layer as it shows, in the chocolate's pixels.
  rt::BitmapDataPtr decoration() { return sub().layer.picture(sub().deco.get()); }
};

TEST_F(DecoPenTest, DecoratingStartsWithThePenOffAtItsDefaultSizeTheColoursUpAndNoHome) {
  EXPECT_EQ(sub().colorId, -1);
  EXPECT_EQ(sub().sizeId, S3_Main::DEFAULT_PEN_SIZE);
  EXPECT_EQ(penFrame(), 1);
  EXPECT_EQ(piece<rt::MovieClip>("penSizeMenu")->currentFrame(), 1 + S3_Main::DEFAULT_PEN_SIZE);
  EXPECT_FALSE(sizesShow());
  EXPECT_FALSE(sub().isPenSizeMenu());
  const rt::Rect d = S3_Main::DECO_RECT;
  EXPECT_DOUBLE_EQ(sub().currentChoco()->x(), d.x) << "moved to the middle";
  EXPECT_DOUBLE_EQ(sub().currentChoco()->scaleX(), S3_Main::DECO_SCALE.x);
  EXPECT_DOUBLE_EQ(sub().chocos[0]->alpha(), 0) << "the others faded";
  EXPECT_FALSE(game().top()->getChildByName("a_btnHome")->visible());
}

TEST_F(DecoPenTest, TheChosenColourTappedAgainTurnsThePenOffAndATapBetweenColoursToo) {
  tapPen(5);
  EXPECT_EQ(sub().colorId, 5);
  EXPECT_EQ(penFrame(), 2 + 5);
  EXPECT_TRUE(playing("tab"));
  tapPen(9);
  EXPECT_EQ(sub().colorId, 9) << "another colour: that one";
  tapPen(9);
  EXPECT_EQ(sub().colorId, -1) << "the same again: off";
  EXPECT_EQ(penFrame(), 1);
  tapPen(2);
  const rt::Point between = stripItem("penMenu", "btnPenColor", 3);
  tapAt({between.x - 46, between.y});  // the gap between colours 2 and 3
  EXPECT_EQ(sub().colorId, -1);
}

TEST_F(DecoPenTest, ADragAlongTheColoursScrollsThemAndChoosesNone) {
  tapPen(1);
  const rt::Point at = stripItem("penMenu", "btnPenColor", 4);
  const double x = piece("penMenu")->x();
  dragTo(at, {at.x - 120, at.y}, 6);
  EXPECT_EQ(sub().colorId, 1);
  EXPECT_NEAR(piece("penMenu")->x(), x - 120, 1);
}

// With the pen off a size alone cannot paint, so the colours return for the child to choose one;
// with a colour chosen the sizes stay open for another try.
TEST_F(DecoPenTest, ASizeWhileThePenIsOffBringsTheColoursBackAndWhileItIsOnKeepsTheSizes) {
  pressButton("btnPenMenu");
  EXPECT_TRUE(sizesShow());
  EXPECT_TRUE(sub().isPenSizeMenu());
  EXPECT_EQ(piece<rt::MovieClip>("decoUI.a_btnPenMenu")->currentFrame(), 2);
  pressButton("btnPenSize1");
  EXPECT_EQ(sub().sizeId, 1);
  EXPECT_FALSE(sizesShow()) << "the pen was off: the colours come back to choose one";
  EXPECT_TRUE(playing("button"));

  tapPen(3);
  pressButton("btnPenMenu");
  pressButton("btnPenSize0");
  EXPECT_EQ(sub().sizeId, 0);
  EXPECT_EQ(piece<rt::MovieClip>("penSizeMenu")->currentFrame(), 1);
  EXPECT_TRUE(sizesShow()) << "with a colour, the sizes stay";
  EXPECT_TRUE(playing("tab"));
  drawOn({150, 250}, {350, 250});
  auto stroke = decoration();
  // A stroke 60 pixels across reaches 30 to either side of its middle line at y = 250, so 25 below
  // it is painted and 36 below it is not.
  EXPECT_NE(alphaOf(stroke->getPixel32(250, 250 + 25)), 0u) << "60 pixels across";
  EXPECT_EQ(alphaOf(stroke->getPixel32(250, 250 + 36)), 0u);
}

TEST_F(DecoPenTest, WithThePenOnATouchOffTheChocolateTurnsItOffInsteadOfPainting) {
  tapPen(6);
  pressButton("btnPenMenu");
  tapAt({60, 400});  // beside the chocolate's square
  EXPECT_EQ(sub().colorId, -1);
  EXPECT_TRUE(layerChildren().empty());
  EXPECT_FALSE(sizesShow()) << "and the colours come back";
  // The touch before has to have turned the pen off for good, so a drag that would paint with a
  // pen is tried as well.
  drawOn({150, 250}, {350, 250});
  EXPECT_TRUE(layerChildren().empty()) << "with the pen off, a drag on the chocolate paints nothing";
}

TEST_F(DecoPenTest, AStrokeAcrossTheChocolatesEdgeLeavesNothingOutsideItsShape) {
  const rt::BitmapData& base = *sub().bases[1];
  // Without this the test could pass with no masking at all, because the stroke would have no part
  // outside the shape.
  ASSERT_EQ(alphaOf(base.getPixel32(4, 250)), 0u) << "the stroke starts off the chocolate's shape";
  tapPen(7);
  drawOn({4, 250}, {496, 250}, 10);
  ASSERT_EQ(layerChildren().size(), 1u);
  auto stroke = decoration();
  int inside = 0;
  for (int y = 0; y < base.height(); ++y)
    for (int x = 0; x < base.width(); ++x) {
      // The picture of the layer and the base share one pixel grid, so the same x and y can be
      // compared directly.
      const std::uint32_t a = alphaOf(stroke->getPixel32(x, y));
      if (alphaOf(base.getPixel32(x, y)) == 0) {
        ASSERT_EQ(a, 0u) << "outside the shape at " << x << "," << y;
      } else if (a != 0) {
        ++inside;
      }
    }
  int chord = 0;  // the chocolate's width along the stroke
  // Counts the pixels of row 250 that belong to the chocolate, the row the stroke runs along.
  for (int x = 0; x < base.width(); ++x) chord += alphaOf(base.getPixel32(x, 250)) != 0;
  // Eight of the ten rows are asked for, which leaves room for soft edges and for the shape
  // narrowing above or below the row. A chord of 400 pixels would need more than 3200 painted
  // ones.
  EXPECT_GT(inside, chord * 8) << "painted all the way across the chocolate, 10 pixels thick";
  // The chocolate's picture is 500 pixels wide, so a narrower canvas shows that the empty margins
  // were cut off.
  EXPECT_EQ(sub().layer.canvas()->width() < 500, true) << "kept to its painted part";
}

TEST_F(DecoPenTest, AFinishedStrokeTakesOnTheChocolatesShadingNearItsEdge) {
  tapPen(4);
  pressButton("btnPenMenu");
  // A wide stroke keeps its middle line far from its own soft edges, so a change of colour there
  // comes from the shading.
  pressButton("btnPenSize1");  // 40 pixels across
  drawOn({20, 250}, {480, 250}, 10);
  auto stroke = decoration();
  const rt::BitmapData& shadow = *sub().shadows[1];
  // Find a point on the stroke's middle line where the chocolate is shaded and one where it is flat.
  int shaded = -1, flat = -1;
  for (int x = 30; x < 470; ++x) {
    // Pixels that are not fully opaque are passed over, since their colour could differ for
    // reasons other than the shading.
    if (alphaOf(stroke->getPixel32(x, 250)) != 255) continue;
    const std::uint32_t s = alphaOf(shadow.getPixel32(x, 250));
    // The shadow's alpha tells how strongly a place is shaded: above 60 counts as clearly shaded,
    // 0 as flat. The first of each from the left is taken.
    if (s > 60 && shaded < 0) shaded = x;
    if (s == 0 && flat < 0) flat = x;
  }
  // Still -1 if no such point was found, which would read outside the picture below.
  ASSERT_GE(shaded, 0);
  ASSERT_GE(flat, 0);
  const std::uint32_t pen = S3_Main::PEN_COLORS[4], a = stroke->getPixel32(flat, 250), b = stroke->getPixel32(shaded, 250);
  auto channelGap = [](std::uint32_t p, std::uint32_t q) {
    int most = 0;
    // Compares blue, green and red in turn and keeps the largest gap; alpha is left out. For
    // 0x102030 and 0x142830 the gaps are 0, 8 and 4, so the result is 8.
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)));
    return most;
  };
  EXPECT_LT(channelGap(a, pen), 12) << "where the chocolate is flat, the pen's own colour";
  EXPECT_GT(channelGap(b, pen), 20) << "where it is shaded, the stroke is too";
}

TEST_F(DecoPenTest, FinishingFlattensTheDecorationIntoTheChocolateAndGoesBackToTheChoice) {
  auto choco = sub().currentChoco();
  ASSERT_EQ(choco->numChildren(), 3) << "its picture, the layer's mask and the layer";
  tapPen(2);
  drawOn({150, 250}, {350, 250});
  pullItem(15, {384, 420});
  // Taken before finishing, because the layer is closed afterwards and can no longer give its
  // picture.
  auto shown = decoration();
  pressButton("btnFinish");
  EXPECT_TRUE(playing("done"));
  EXPECT_EQ(phase(), S3_Main::PHASE_SELECT) << "at once";
  // The phase has changed already, but the chocolate is still moving, so a choice made now has to
  // be ignored.
  pressButton("btnSelect2");
  EXPECT_EQ(phase(), S3_Main::PHASE_SELECT) << "not while the chocolate is on its way back";
  // Lets the way back play to its end; the position, scale and alpha checked below hold just after
  // it.
  ticks(12);
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
  ASSERT_EQ(choco->numChildren(), 2) << "the layer became one picture over the chocolate's";
  auto flat = std::dynamic_pointer_cast<rt::Bitmap>(choco->getChildAt(1));
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->bitmapData()->width(), 500);
  // Flattening must not change what the child saw, so the pixel is compared with the picture taken
  // before.
  EXPECT_EQ(flat->bitmapData()->getPixel32(250, 250), shown->getPixel32(250, 250));
  EXPECT_EQ(choco->mask(), nullptr);
  EXPECT_EQ(sub().deco, nullptr);
  EXPECT_FALSE(sub().layer.isOpen());
  EXPECT_EQ(sub().target, nullptr);
  EXPECT_DOUBLE_EQ(choco->x(), sub().startPos.x) << "back in its place";
  EXPECT_DOUBLE_EQ(choco->scaleX(), sub().startScale.x);
  EXPECT_DOUBLE_EQ(sub().chocos[0]->alpha(), 1);
  EXPECT_TRUE(game().top()->getChildByName("a_btnHome")->visible());

  chooseChocolate(1);
  EXPECT_TRUE(layerChildren().empty()) << "a new layer: the old one cannot be undone";
  pressButton("btnUndo");
  // The four are the chocolate's picture, the flattened decoration, the new mask and the new
  // layer. The new layer has nothing to undo, so the flattened picture is out of reach of the
  // button.
  EXPECT_EQ(choco->numChildren(), 4) << "the decorated picture stays, under a new mask and layer";
  EXPECT_EQ(choco->getChildAt(1), flat);
}

}  // namespace
}  // namespace s3test
