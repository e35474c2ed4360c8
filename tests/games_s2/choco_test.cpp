// The chocolate window: a puff opened and closed again, patterns chosen from the strip, strokes
// in layers of their own with at most ten to a puff, and undo and redo of whole layers.
#include <gtest/gtest.h>

#include "s2_tower_fixture.h"

namespace s2test {
namespace {

class ChocoTest : public S2TowerTest {
 protected:
  void SetUp() override {
    S2TowerTest::SetUp();
    enterChoco();
  }
};

TEST_F(ChocoTest, AnOpenedPuffIsPaintedAtFullSizeWithTheHomeButtonAndHintsAway) {
  openPuff(1);
  auto puff = piece("chocoWindow.image.puff1");
  ASSERT_TRUE(puff);
  EXPECT_DOUBLE_EQ(puff->width(), S2_Sub::PAINT_RECT.width);
  EXPECT_DOUBLE_EQ(puff->height(), S2_Sub::PAINT_RECT.height);
  EXPECT_TRUE(piece("chocoWindow")->visible());
  EXPECT_FALSE(game().top()->getChildByName("a_btnHome")->visible());
  for (int n = 0; n < 3; ++n) EXPECT_FALSE(piece("tapGuide" + std::to_string(n))->visible()) << n;
  EXPECT_EQ(sub().puffIndex(), 1);
  EXPECT_TRUE(playing("button"));
}

TEST_F(ChocoTest, ClosingTheWindowPutsThePuffBackOnTopWhereItWasAndTheOrderStillDecides) {
  // Puff 1 lies half over puff 0: a touch on both opens puff 0, whichever is drawn on top.
  auto zero = piece("puffs.puff0"), one = piece("puffs.puff1");
  one->setX(zero->x() + zero->width() / 2);
  sub().GotoChoco();
  ticks(2);
  const rt::Rect before = one->getBounds(one->parent());
  openPuff(1);
  pressButton("btnOK");
  ticks();
  EXPECT_EQ(step(), s2step::NONE);
  EXPECT_FALSE(piece("chocoWindow")->visible());
  EXPECT_TRUE(game().top()->getChildByName("a_btnHome")->visible());
  auto puffs = piece<rt::Container>("puffs");
  EXPECT_EQ(puffs->getChildAt(puffs->numChildren() - 1), one);
  const rt::Rect after = one->getBounds(puffs.get());
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
  EXPECT_NEAR(after.width, before.width, 1e-9);
  EXPECT_NEAR(after.height, before.height, 1e-9);

  const rt::Rect overlap = zero->getBounds(nullptr).intersected(one->getBounds(nullptr));
  ASSERT_FALSE(overlap.isEmpty());
  tapAt({overlap.x + overlap.width / 2, overlap.y + overlap.height / 2});
  ticks();
  EXPECT_EQ(step(), s2step::WINDOW);
  EXPECT_EQ(sub().puffIndex(), 0);
}

TEST_F(ChocoTest, EachStrokeIsALayerShowingThePatternChosenWhenItBegan) {
  openPuff(0);
  paint();
  choosePattern(8);
  EXPECT_EQ(sub().index(), 8);
  EXPECT_EQ(piece<rt::MovieClip>("chocoWindow.penMenu")->currentFrame(), 9);
  paint({100, 320}, {360, 300});
  ASSERT_EQ(layers(0).size(), 2u);
  EXPECT_EQ(step(), s2step::WINDOW);
  EXPECT_TRUE(playing("put"));
  // Each layer's painted pixels are its pattern's, where the pattern itself is opaque.
  for (auto [layer, pattern] : {std::pair{0, 0}, std::pair{1, 8}}) {
    auto shown = std::dynamic_pointer_cast<rt::Bitmap>(layers(0)[std::size_t(layer)]);
    ASSERT_TRUE(shown);
    auto expected = library->bitmap("S2_ChocoPattern" + std::to_string(pattern));
    const rt::Point on = layer == 0 ? onPuff(225, 220) : onPuff(230, 310);
    const rt::Point inLayer = shown->globalToLocal(on);
    const rt::Point inPuff = piece("chocoWindow.image.puff0.paint")->globalToLocal(on);
    EXPECT_EQ(shown->bitmapData()->getPixel32(int(inLayer.x), int(inLayer.y)),
              expected->getPixel32(int(inPuff.x), int(inPuff.y)))
        << layer;
  }
}

TEST_F(ChocoTest, APatternIsChosenByATapAndNotByADragThatFlicksTheStrip) {
  openPuff(2);
  auto strip = piece<rt::MovieClip>("chocoWindow.penMenu");
  const rt::Point item = itemOf("chocoWindow.penMenu", 3);
  const double x = strip->x();
  drag(item.x, item.y, -30, 0, 3, 0, true);
  ticks();
  EXPECT_EQ(sub().index(), 0);
  EXPECT_EQ(step(), s2step::WINDOW);
  EXPECT_LT(strip->x(), x - 90);  // it went on gliding after the finger left
  EXPECT_EQ(strip->currentFrame(), 1);
}

TEST_F(ChocoTest, TheEleventhStrokeMergesTheFirstTwoAndTenUndosTakeEveryLayer) {
  openPuff(0);
  for (int k = 0; k < 10; ++k) paint({40.0 + 30 * k, 100}, {40.0 + 30 * k, 300});
  ASSERT_EQ(layers(0).size(), 10u);
  const auto second = layers(0)[1];
  paint({60, 380}, {400, 380});
  auto now = layers(0);
  ASSERT_EQ(now.size(), 10u);
  EXPECT_NE(now[0], second);
  EXPECT_EQ(std::find(now.begin(), now.end(), second), now.end());
  // The bottom layer holds the first two strokes: both columns are painted on it.
  auto bottom = std::dynamic_pointer_cast<rt::Bitmap>(now[0]);
  ASSERT_TRUE(bottom);
  for (double x : {40.0, 70.0}) {
    const rt::Point at = bottom->globalToLocal(piece("chocoWindow.image.puff0.paint")->localToGlobal({x, 200}));
    EXPECT_EQ(bottom->bitmapData()->getPixel32(int(at.x), int(at.y)) >> 24, 0xFFu) << x;
  }
  for (int k = 0; k < 10; ++k) pressButton("btnUndo");
  EXPECT_TRUE(layers(0).empty());
  pressButton("btnUndo");  // nothing left: only its sound
  EXPECT_TRUE(playing("remove"));
  EXPECT_TRUE(layers(0).empty());
}

TEST_F(ChocoTest, AfterUndoAStrokeAndRedoTheUndoneLayerComesBackOnTop) {
  openPuff(0);
  paint({60, 100}, {60, 300});
  paint({200, 100}, {200, 300});
  const auto undone = layers(0)[1];
  pressButton("btnUndo");
  paint({350, 100}, {350, 300});
  const auto fresh = layers(0)[1];
  pressButton("btnRedo");
  EXPECT_TRUE(playing("put"));
  auto now = layers(0);
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[1], fresh);
  EXPECT_EQ(now[2], undone);
}

TEST_F(ChocoTest, UndoAndRedoAreRefusedWhileAStrokeOrTheStripIsUnderWayAndAfterTheWindowCloses) {
  openPuff(0);
  paint();
  paint({60, 300}, {300, 120});
  pressButton("btnUndo");
  ASSERT_EQ(layers(0).size(), 1u);
  auto undo = CButton::getByID("btnUndo");
  auto redo = CButton::getByID("btnRedo");
  ASSERT_TRUE(undo && redo);
  // A stroke under way: the step is "paint".
  press(onPuff(200, 200));
  ticks();
  ASSERT_EQ(step(), s2step::PAINT);
  EXPECT_FALSE(sub().Buttons(*undo));
  EXPECT_FALSE(sub().Buttons(*redo));
  EXPECT_EQ(layers(0).size(), 2u);
  release(onPuff(200, 200));
  ticks();
  // The strip dragged: the step is "scroll".
  press(itemOf("chocoWindow.penMenu", 1));
  ticks();
  ASSERT_EQ(step(), s2step::SCROLL);
  sub().Buttons(*undo);
  sub().Buttons(*redo);
  EXPECT_EQ(layers(0).size(), 2u);
  release(game().mousePos());
  ticks();
  // The window closed: the step is "none", and the buttons are hidden with it.
  pressButton("btnOK");
  ticks();
  sub().Buttons(*undo);
  EXPECT_EQ(layers(0).size(), 2u);
  // Opened again, the undo store is a new one: the redo of the last visit is gone.
  openPuff(0);
  pressButton("btnRedo");
  EXPECT_EQ(layers(0).size(), 2u);
}

TEST_F(ChocoTest, TheQuestionGoesOnToTheTowerOnYesAndBackOnNo) {
  pressButton("btnOK");
  ticks();
  EXPECT_EQ(step(), s2step::CHECK);
  EXPECT_TRUE(piece("decoCheck")->visible());
  tapPart("puffs.puff0");  // the question stands: no puff opens
  EXPECT_EQ(step(), s2step::CHECK);
  pressButton("btnNo");
  ticks();
  EXPECT_EQ(step(), s2step::NONE);
  EXPECT_FALSE(piece("decoCheck")->visible());
  finishChoco();
  EXPECT_TRUE(playing("scene"));
  EXPECT_FALSE(sub().layer());
}

}  // namespace
}  // namespace s2test
