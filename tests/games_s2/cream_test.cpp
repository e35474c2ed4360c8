// The cream phase: the menu follows the finger, glides when flicked and scrolls while the finger
// rests on an arrow; a short tap chooses a cream; each puff is filled once, with the cream chosen
// at that moment.
#include <gtest/gtest.h>

#include "s2_fixture.h"

namespace s2test {
namespace {

using namespace s2step;

class CreamTest : public S2Test {
 protected:
  void SetUp() override {
    S2Test::SetUp();
    toCream();
  }
  std::shared_ptr<rt::MovieClip> menu() { return piece<rt::MovieClip>("creamMenu"); }
  std::shared_ptr<rt::MovieClip> puff(int n) { return piece<rt::MovieClip>("puffs.puff" + std::to_string(n)); }
  int creamOf(int n) { return puff(n)->child<rt::MovieClip>("cream")->currentFrame() - 1; }
};

// A tap is shorter than 200 ms and moves less than 50 pixels from where it began.
TEST_F(CreamTest, OnlyAShortTapChoosesACream) {
  struct Case {
    int frames;  // held down, 1000 / 24 ms each
    double dx;   // moved on the second of them
    bool chooses;
  };
  for (const Case c : {Case{1, 0, true}, Case{4, 0, true}, Case{5, 0, false}, Case{2, 49, true}, Case{2, 50, false}}) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.dx << " px");
    menu()->setX(0);
    menu()->gotoAndStop(1);
    chooseCream(0);
    const rt::Point at = centreOf("creamMenu.item2");
    press(at);
    ticks();
    if (c.dx != 0) moveTo({at.x + c.dx, at.y});
    ticks(c.frames - 1);
    release(game().mousePos());
    ticks();
    EXPECT_EQ(sub().index(), c.chooses ? 2 : 0);
    EXPECT_EQ(menu()->currentFrame(), c.chooses ? 3 : 1);
    ticks(30);
  }
}

TEST_F(CreamTest, AFlickedMenuGlidesSlowsAndStopsAtItsEnd) {
  menu()->setX(0);
  flick("creamMenu.item1", -20, 3);
  EXPECT_EQ(step(), NONE);
  EXPECT_EQ(sub().index(), 0) << "a flick chooses nothing";
  const double v = sub().velocity();
  EXPECT_LT(v, 0);
  const double x = menu()->x();
  ticks();
  EXPECT_DOUBLE_EQ(menu()->x(), x + v);
  EXPECT_DOUBLE_EQ(sub().velocity(), v * 0.9);
  EXPECT_FALSE(piece("swipeGuide2")->visible());
  ticks(100);
  EXPECT_GT(menu()->x(), 768 - menu()->width());
  flick("creamMenu.item3", -60, 3);
  ticks(100);
  EXPECT_DOUBLE_EQ(menu()->x(), 768 - menu()->width()) << "held at its right end";
}

TEST_F(CreamTest, TheArrowsScrollWhileADragRestsOnThem) {
  menu()->setX(-100);
  press(centreOf("creamMenu.item3"));
  ticks();
  ASSERT_EQ(step(), SCROLL);
  moveTo(centreOf("btnRight"));
  ticks();
  const double x = menu()->x();
  ticks(3);
  EXPECT_DOUBLE_EQ(menu()->x(), x - 30);
  moveTo(centreOf("btnLeft"));
  ticks();
  const double y = menu()->x();
  ticks(2);
  EXPECT_DOUBLE_EQ(menu()->x(), y + 20);
  ticks(int((menu()->width() - 768) / S2_Sub::SCROLL_SPEED) + 1);  // the whole menu's way
  EXPECT_DOUBLE_EQ(menu()->x(), 0) << "and stop at the menu's end";
  release(centreOf("btnLeft"));
  ticks();
  EXPECT_FALSE(game().buttonRelease(*CButton::getByID("btnLeft"))) << "as buttons they do nothing";
}

TEST_F(CreamTest, APuffKeepsTheCreamItWasFilledWith) {
  chooseCream(3);
  fill(0);
  EXPECT_EQ(puff(0)->currentLabel(), "squeeze");
  EXPECT_EQ(creamOf(0), 3);
  EXPECT_TRUE(playing("put"));
  EXPECT_FALSE(piece("tapGuide0")->visible());
  chooseCream(6);
  fill(0);
  fill(1);
  EXPECT_EQ(creamOf(0), 3);
  EXPECT_EQ(creamOf(1), 6);
  EXPECT_EQ(puff(2)->currentFrame(), 1) << "still empty";
}

TEST_F(CreamTest, ThreeFullPuffsEndThePhase) {
  for (int n = 0; n < 3; ++n) fill(n);
  ASSERT_TRUE(runUntilStep(END, 40));
  EXPECT_TRUE(playing("finish"));
  for (int n = 0; n < 3; ++n) EXPECT_EQ(creamOf(n), 0) << "the first cream, unless another is chosen";
}

}  // namespace
}  // namespace s2test
