// Decorating the tower: decorations drawn up out of the menus, hanging above the finger, kept
// only wholly inside the tower's picture, and picked up again; the tabs change the menu.
#include <gtest/gtest.h>

#include "s2_tower_fixture.h"

namespace s2test {
namespace {

class DecoTest : public S2TowerTest {
 protected:
  void SetUp() override {
    S2TowerTest::SetUp();
    enterDeco();
  }
  // Item j of the menu shown pressed, drawn straight up out of the strip: held, not let go.
  void pullUp(int j) {
    const rt::Point at = itemOf("decoMenu" + std::to_string(sub().index()), j);
    press(at);
    ticks();
    for (double y = at.y - 40; y >= at.y - 200; y -= 40) {
      moveTo({at.x, y});
      ticks();
    }
  }
  void holdAt(rt::Point at) {
    moveTo(at);
    ticks();
  }
  void letGo() {
    release(game().mousePos());
    ticks();
  }
  std::shared_ptr<rt::MovieClip> held() { return std::dynamic_pointer_cast<rt::MovieClip>(sub().target()); }
};

TEST_F(DecoTest, DrawnUpOutOfTheStripTheItemFirstTouchedHangsAboveTheFinger) {
  pullUp(2);
  ASSERT_EQ(step(), s2step::MOVE);
  ASSERT_TRUE(held());
  EXPECT_EQ(held()->currentFrame(), 3);
  EXPECT_TRUE(playing("button"));
  holdAt({400, 420});
  EXPECT_DOUBLE_EQ(held()->x(), 400);
  EXPECT_DOUBLE_EQ(held()->y(), 320);
  letGo();
  ASSERT_EQ(decorations().size(), 1u);
  EXPECT_TRUE(playing("put"));
  EXPECT_EQ(step(), s2step::NONE);
}

TEST_F(DecoTest, ADragThatSlidesOverOtherItemsPullsOutTheFirstAndOneBetweenItemsOnlyScrolls) {
  const rt::Point first = itemOf("decoMenu0", 1);
  const rt::Point next = centreOf("decoMenu0.item2");
  press(first);
  ticks();
  holdAt({first.x + 40, first.y});  // the strip follows; the finger is over the next item by now
  holdAt({next.x, first.y - 200});
  ASSERT_EQ(step(), s2step::MOVE);
  EXPECT_EQ(held()->currentFrame(), 2);
  letGo();

  const rt::Point gap = {(centreOf("decoMenu0.item2").x + centreOf("decoMenu0.item3").x) / 2, first.y};
  ASSERT_EQ(sub().layer()->container()->numChildren(), 1);
  press(gap);
  ticks();
  EXPECT_EQ(sub().tmpIndex(), -1);
  holdAt({gap.x, gap.y - 200});
  EXPECT_EQ(step(), s2step::SCROLL);
  letGo();
  EXPECT_EQ(sub().layer()->container()->numChildren(), 1);
}

TEST_F(DecoTest, ADecorationOnePixelOutsideThePictureIsRemovedOnRelease) {
  // The picture's right edge is the screen's: the first is held so that it ends exactly there,
  // the second a pixel beyond.
  for (double beyond : {0.0, 1.0}) {
    pullUp(0);
    holdAt({600, 400});
    const rt::Rect r = held()->getBounds(game().mainClip().get());
    const double right = S2_Sub::TOWER_RECT.x + S2_Sub::TOWER_RECT.width;
    holdAt({600 + right - r.right() + beyond, 400});
    letGo();
  }
  EXPECT_EQ(decorations().size(), 1u);
  EXPECT_TRUE(playing("remove"));
  // Below the picture, over the menus, it goes too.
  pullUp(0);
  holdAt({384, 800});
  letGo();
  EXPECT_EQ(decorations().size(), 1u);
}

TEST_F(DecoTest, APickedUpDecorationJumpsToHangAboveTheFingerAndComesToTheTop) {
  pullUp(0);
  holdAt({300, 400});
  letGo();
  pullUp(1);
  holdAt({320, 410});
  letGo();
  ASSERT_EQ(decorations().size(), 2u);
  const auto bottom = decorations()[0];
  const rt::Rect r = bottom->getBounds(nullptr);
  // Where only the first lies: its left part.
  const rt::Point grip = {r.x + 4, r.y + r.height / 2};
  press(grip);
  ticks();
  ASSERT_EQ(step(), s2step::MOVE);
  EXPECT_EQ(sub().target(), bottom);
  holdAt({grip.x, grip.y + 10});
  EXPECT_DOUBLE_EQ(bottom->x(), grip.x);
  EXPECT_DOUBLE_EQ(bottom->y(), grip.y + 10 - 100);
  letGo();
  EXPECT_EQ(decorations().back(), bottom);
}

TEST_F(DecoTest, ATappedTabShowsItsMenuAloneAndADraggedOneNothing) {
  chooseTab(3);
  EXPECT_EQ(sub().index(), 3);
  EXPECT_EQ(piece<rt::MovieClip>("decoMenuTab")->currentFrame(), 4);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(piece("decoMenu" + std::to_string(k))->visible(), k == 3) << k;
  pullUp(27);
  EXPECT_EQ(held()->currentFrame(), 28);
  letGo();
  dragFrom("decoMenuTab.item5", {-60, 0}, 4);
  EXPECT_EQ(sub().index(), 3);
}

TEST_F(DecoTest, TheQuestionLeadsToTheBackgroundsWithTheDecorationsInThePicture) {
  pullUp(0);
  holdAt({384, 200});
  letGo();
  pressButton("btnOK");
  ticks();
  EXPECT_EQ(step(), s2step::CHECK);
  pressButton("btnNo");
  ticks();
  EXPECT_FALSE(piece("decoCheck")->visible());
  finishDeco();
  EXPECT_FALSE(sub().layer());
  auto tower = piece<rt::Container>("mainImage.towerImage");
  ASSERT_EQ(tower->numChildren(), 1);
  auto picture = std::dynamic_pointer_cast<rt::Bitmap>(tower->getChildAt(0))->bitmapData();
  EXPECT_EQ(picture->width(), 768);
  EXPECT_EQ(picture->height(), 904);
  // The decoration hung 100 px above the finger, and the picture starts 236 px above the screen.
  EXPECT_EQ(picture->getPixel32(384, 200 - 100 + 236) >> 24, 0xFFu);
}

}  // namespace
}  // namespace s2test
