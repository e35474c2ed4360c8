// The game's say over the home dialog: it refuses home at moments of its own, and it decides
// whether its frame stops while the dialog asks, whatever its table would have it do.
#include <gtest/gtest.h>

#include "subgame_fixture.h"

namespace subgametest {
namespace {

// Refuses home while "busy" and pauses under the dialog the other way round from its table.
template <const SubGameTable& T>
struct HookedGame : SubGame<T> {
  using SubGame<T>::SubGame;
  void updateGame() override { ++updates; }
  bool homeAllowed() override { return !this->stateIs("busy"); }
  bool pausesWhileHome() const override { return !T.gameWaitsForHomeDialog; }
  // Takes the home button itself once the dialog is up (the dialog no longer does).
  bool gameButtonUnderHomeDialog(CButton& button) override {
    if (button.id() != "btnHome") return false;
    ++servedUnderDialog;
    return true;
  }
  int updates = 0;
  int servedUnderDialog = 0;
};

// The stand-ins' game under way: its state, and its step where a game has one (home leaves the
// puff tower's kitchen at once between two steps).
template <class Game>
class HomeHookTest : public SubGameTest<Game> {
 protected:
  void play(const char* state) {
    this->game().changeState(state, true);
    this->game().changeState(state, true, SubGameShell::STEP_SLOT);
  }
};

using Games = ::testing::Types<HookedGame<subgame::S0>, HookedGame<subgame::S1>, HookedGame<subgame::S2>,
                               HookedGame<subgame::S3>>;
TYPED_TEST_SUITE(HomeHookTest, Games);

TYPED_TEST(HomeHookTest, TheGameRefusesHomeWhileItSaysSo) {
  this->play("busy");
  this->pressHome();
  EXPECT_FALSE(this->homeAsks());
  EXPECT_EQ(this->game().scene(), SubGameShell::SCENE_MAIN);
  this->play("playing");
  this->pressHome();
  EXPECT_TRUE(this->homeAsks());
  this->pressButton("btnHomeYes");
  EXPECT_EQ(this->game().scene(), SubGameShell::SCENE_TITLE);
}

TYPED_TEST(HomeHookTest, TheGameSaysWhetherItsFrameStopsUnderTheDialog) {
  const bool pauses = !TypeParam::TABLE.gameWaitsForHomeDialog;
  this->play("playing");
  this->pressHome();
  ASSERT_TRUE(this->homeAsks());
  const int before = this->game().updates;
  this->ticks(5);
  EXPECT_EQ(this->game().updates, pauses ? before : before + 5);
  this->pressButton("btnHomeNo");
  const int answered = this->game().updates;
  this->ticks(5);
  EXPECT_EQ(this->game().updates, answered + 5) << "going on once the dialog no longer asks";
}

TYPED_TEST(HomeHookTest, TheGameServesItsOwnButtonsWhileTheDialogAsks) {
  this->play("playing");
  this->pressHome();
  ASSERT_TRUE(this->homeAsks());
  EXPECT_EQ(this->game().servedUnderDialog, 0) << "the dialog's buttons come first";
  this->pressHome();
  EXPECT_EQ(this->game().servedUnderDialog, 1);
  EXPECT_TRUE(this->homeAsks());
  this->pressButton("btnHomeNo");
  EXPECT_EQ(this->game().servedUnderDialog, 1);
  EXPECT_FALSE(this->homeAsks());
}

// Takes the touches under the open dialog, as the puff tower does.
struct TouchingGame : SubGame<subgame::S0> {
  using SubGame::SubGame;
  void updateGame() override {
    if (mouseRelease()) ++releases;
  }
  bool touchesUnderHomeDialog() const override { return true; }
  int releases = 0;
};

class TouchUnderDialogTest : public SubGameTest<TouchingGame> {};

TEST_F(TouchUnderDialogTest, AGameMayTakeTouchesBesideTheDialogsButtons) {
  game().changeState("playing", true);
  pressHome();
  ASSERT_TRUE(homeAsks());
  EXPECT_EQ(game().releases, 0) << "the home button's touch is the dialog's";
  tapAt({384, 300});
  EXPECT_EQ(game().releases, 1);
  pressButton("btnHomeNo");
  EXPECT_EQ(game().releases, 1) << "and so are its answers";
  EXPECT_FALSE(homeAsks());
}

}  // namespace
}  // namespace subgametest
