// The tower: the painted puffs as pictures, carried into the open slots of the current level;
// the level rises once every open slot holds a puff, and the fifteenth brings the OK button.
#include <gtest/gtest.h>

#include "s2_tower_fixture.h"

namespace s2test {
namespace {

class TowerTest : public S2TowerTest {
 protected:
  void SetUp() override {
    S2TowerTest::SetUp();
    enterChoco();
    finishChoco();
  }
  int level() { return sub().tmpIndex(); }
  int filled() {
    int n = 0;
    for (int s = 0; s < S2_Sub::TOWER_PUFF_NUM; ++s) n += slot(s) && slot(s)->bmpData() ? 1 : 0;
    return n;
  }
};

TEST_F(TowerTest, ThePuffsArePicturesOfTheirPaintedSelvesToPickFrom) {
  for (int n = 0; n < 3; ++n) {
    auto choice = piece<S2_PlacePuff>("placePuff" + std::to_string(n));
    ASSERT_TRUE(choice && choice->bmpData()) << n;
    EXPECT_EQ(choice->bmpData()->width(), 150);
    EXPECT_EQ(choice->bmpData()->height(), 144);
  }
  EXPECT_EQ(level(), 0);
  EXPECT_EQ(piece<rt::MovieClip>("placeImage")->currentFrame(), 1);
  EXPECT_FALSE(piece("a_btnOK")->visible());
  EXPECT_FALSE(slot(5));  // the next level's slots are not open yet
}

TEST_F(TowerTest, APuffHangsUnderTheFingerAndVanishesWhereNoOpenSlotLies) {
  const rt::Point from = centreOf("placePuff2");
  press(from);
  ticks();
  ASSERT_EQ(step(), s2step::MOVE);
  moveTo({300, 300});
  ticks();
  const rt::Point at = {300, 300};
  auto held = sub().target();
  ASSERT_TRUE(held);
  const rt::Rect r = held->getBounds(nullptr);
  EXPECT_NEAR(r.x + r.width / 2, at.x, 1);
  EXPECT_NEAR(r.y + r.height / 2, at.y, 1);
  EXPECT_FALSE(piece("swipeGuide3")->visible());
  release({300, 300});  // above the bottom row: where the second level's slots will be
  ticks();
  EXPECT_EQ(step(), s2step::NONE);
  EXPECT_FALSE(held->parent());
  EXPECT_EQ(sub().target(), nullptr);
  EXPECT_EQ(filled(), 0);
}

// However the open slots came to be filled (in any order, some more than once), the level rises
// with the last empty one and not before.
struct Filling {
  const char* name;
  std::vector<int> slots;
};

class TowerLevelTest : public TowerTest, public testing::WithParamInterface<Filling> {};

TEST_P(TowerLevelTest, TheLevelRisesOnlyOnceEveryOpenSlotHoldsAPuff) {
  const auto& slots = GetParam().slots;
  for (std::size_t k = 0; k + 1 < slots.size(); ++k) {
    dropPuff(int(k % 3), slots[k]);
    EXPECT_EQ(level(), 0) << k;
  }
  dropPuff(0, slots.back());
  EXPECT_EQ(level(), 1);
  EXPECT_EQ(piece<rt::MovieClip>("placeImage")->currentFrame(), 2);
  EXPECT_TRUE(slot(5) && slot(8));
  EXPECT_FALSE(slot(9));
  EXPECT_TRUE(playing("put"));
}

INSTANTIATE_TEST_SUITE_P(Orders, TowerLevelTest,
                         testing::Values(Filling{"LeftToRight", {0, 1, 2, 3, 4}},
                                         Filling{"RightToLeft", {4, 3, 2, 1, 0}},
                                         Filling{"OneRefilled", {2, 2, 0, 0, 1, 3, 2, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TowerTest, ADropReplacesThePuffOfALowerSlotToo) {
  for (int s = 0; s < 5; ++s) dropPuff(0, s);
  ASSERT_EQ(level(), 1);
  const auto before = slot(1)->bmpData();
  dropPuff(2, 1);
  EXPECT_NE(slot(1)->bmpData(), before);
  EXPECT_EQ(slot(1)->bmpData(), piece<S2_PlacePuff>("placePuff2")->bmpData());
  EXPECT_EQ(level(), 1);
}

TEST_F(TowerTest, TheFifteenthPuffShowsTheOkButtonOnceAndTheLevelStaysAfterwards) {
  for (int s = 0; s < S2_Sub::TOWER_PUFF_NUM - 1; ++s) dropPuff(s % 3, s);
  EXPECT_EQ(level(), 4);
  EXPECT_FALSE(piece("a_btnOK")->visible());
  dropPuff(1, S2_Sub::TOWER_PUFF_NUM - 1);
  EXPECT_TRUE(piece("a_btnOK")->visible());
  EXPECT_TRUE(playing("finish"));
  EXPECT_EQ(level(), 4);
  EXPECT_EQ(piece<rt::MovieClip>("placeImage")->currentFrame(), 6);
  game().sound().StopAllSE();
  dropPuff(2, 14);
  dropPuff(0, 3);
  EXPECT_EQ(slot(14)->bmpData(), piece<S2_PlacePuff>("placePuff2")->bmpData());
  EXPECT_EQ(level(), 4);
  EXPECT_EQ(piece<rt::MovieClip>("placeImage")->currentFrame(), 6);
  EXPECT_FALSE(playing("finish"));
  finishTower();
  EXPECT_EQ(sub().index(), 0);
}

}  // namespace
}  // namespace s2test
