// The home dialog over the kitchen: the kitchen's frame runs under it, but no touch that opens,
// answers or closes it, and none made while it shows, reaches the cupcake.
#include <gtest/gtest.h>

#include "s0_fixture.h"

namespace s0test {
namespace {

struct Tool {
  const char* name;
  int menu, item;
};

class HomeDialogTest : public DecoratingTest, public ::testing::WithParamInterface<Tool> {
 protected:
  bool asking() { return game().stateIs("home", SubGameShell::HOME_SLOT); }
  // Nothing placed, no stroke begun: the picture is as it was.
  void expectUntouched(const char* after) {
    EXPECT_TRUE(layer().empty()) << after;
    EXPECT_EQ(state(), "deco") << after;
  }
};

TEST_P(HomeDialogTest, TouchesOnTheDialogLeaveThePictureAlone) {
  chooseItem(GetParam().menu, GetParam().item);
  pressButton("btnHome");
  ASSERT_TRUE(asking());
  expectUntouched("opening the dialog");
  ticks(12);
  placeAt(270, 360);  // on the cupcake, under the dialog
  expectUntouched("a touch while the dialog shows");
  pressButton("btnHomeNo");
  EXPECT_FALSE(asking());
  expectUntouched("answering no");
  pressButton("btnHomeNo");  // a second tap while the dialog fades out
  expectUntouched("a tap on the fading dialog");
  ticks(12);
  placeAt(270, 360);
  EXPECT_EQ(layer().size(), 1u) << "the dialog gone, the cupcake takes touches again";
}

INSTANTIATE_TEST_SUITE_P(Tools, HomeDialogTest,
                         ::testing::Values(Tool{"pen", 3, 4}, Tool{"sprinkles", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

using KitchenHomeTest = DecoratingTest;

// The game's own say: home waits while the decoration list is open, and asks once it is closed.
TEST_F(KitchenHomeTest, HomeWaitsWhileTheDecorationListIsOpen) {
  pressButton("btnMenu2");
  ASSERT_EQ(state(), "decoMenu");
  pressHome();
  EXPECT_FALSE(homeAsks());
  flick("decoMenu.list.btnDeco2", -30, 3);
  EXPECT_EQ(state(), "decoMenu");
  pressHome();
  EXPECT_FALSE(homeAsks()) << "nor while the list glides";
  pressButton("btnMenu2");
  ASSERT_EQ(state(), "deco");
  pressHome();
  EXPECT_TRUE(homeAsks());
}

}  // namespace
}  // namespace s0test
