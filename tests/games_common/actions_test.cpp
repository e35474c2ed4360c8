// The fixture's actions as the game sees them, on the cupcake game's clip: where each touch ends,
// whether it is a tap and whether it leaves a strip a speed. The next games' tests lean on these.
#include <gtest/gtest.h>

#include <vector>

#include "subgame_fixture.h"

namespace subgametest {
namespace {

// Keeps what the frame of each release showed, and the touches it saw.
struct Release {
  rt::Point at;
  double flickX;
  bool tap;
};
struct TouchLog : SubGame<subgame::S0> {
  using SubGame::SubGame;
  void updateGame() override {
    if (mouseTrigger()) ++presses;
    if (mouseRelease()) releases.push_back({mousePos(), mouseFlickVel().x, isTap(TapDistance::AlongPath)});
  }
  int presses = 0;
  std::vector<Release> releases;
};

class ActionsTest : public SubGameTest<TouchLog> {
 protected:
  const Release& last() {
    EXPECT_FALSE(game().releases.empty());
    return game().releases.back();
  }
};

// Where a touch goes is taken when it begins: the clip's timeline runs on under this stand-in.
TEST_F(ActionsTest, ATapEndsWhereItBeganAndIsATap) {
  const rt::Point at = centreOf("cupMenu.btnCup1");
  tapPart("cupMenu.btnCup1");
  EXPECT_EQ(last().at, at);
  EXPECT_TRUE(last().tap);
  EXPECT_DOUBLE_EQ(last().flickX, 0);
}

TEST_F(ActionsTest, ADragEndsWhereItWasCarriedAndLeavesNoSpeed) {
  const rt::Point from = centreOf("cupMenu.btnCup1");
  dragFrom("cupMenu.btnCup1", {-120, -300}, 6);
  EXPECT_EQ(last().at, (rt::Point{from.x - 120, from.y - 300}));
  EXPECT_FALSE(last().tap);
  EXPECT_DOUBLE_EQ(last().flickX, 0);
}

TEST_F(ActionsTest, ADropEndsOnTheMiddleOfItsTarget) {
  const rt::Point target = centreOf("cup");
  dropOn("cupMenu.btnCup1", "cup");
  EXPECT_EQ(last().at, target);
  EXPECT_EQ(game().presses, 1);
}

TEST_F(ActionsTest, AFlickLeavesTwoStepsOverThreeFramesOfSpeed) {
  const rt::Point from = centreOf("cupMenu.btnCup2");
  flick("cupMenu.btnCup2", -30, 4);
  EXPECT_EQ(last().at, (rt::Point{from.x - 150, from.y}));
  EXPECT_DOUBLE_EQ(last().flickX, -20);
  EXPECT_FALSE(last().tap);
}

TEST_F(ActionsTest, PressingHomeAsksAndTheGameSeesNoneOfIt) {
  pressHome();
  EXPECT_TRUE(homeAsks());
  EXPECT_EQ(game().presses, 0);
  EXPECT_TRUE(game().releases.empty());
}

}  // namespace
}  // namespace subgametest
