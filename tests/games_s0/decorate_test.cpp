// Decorating: menus and their arrows, creams, sprinkles and decorations with their turns, undo and
// redo over the decoration layer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "case_name.h"
#include "s0_fixture.h"

namespace s0test {
namespace {

using DecorateTest = DecoratingTest;

// The angle brought into 0 to 360, so that -90 and 270 compare as equal; it holds for rotations
// from -360 up.
double turn(const rt::DisplayObject& obj) { return std::fmod(obj.rotation() + 360, 360); }

TEST_F(DecorateTest, SprinklesTurnBy135AndChoosingOneStartsAgainAtZero) {
  chooseItem(1, 4);
  // Multiples of 135 less the full turns: 3 * 135 = 405 gives 45, and 8 * 135 = 1080 is three
  // whole turns, so the ninth sprinkle is back at 0.
  const double expected[] = {0, 135, 270, 45, 180, 315, 90, 225, 0};
  for (int i = 0; i < 9; ++i) {
    auto item = placeAt(100 + 40 * i, 200);
    ASSERT_EQ(int(layer().size()), i + 1);
    EXPECT_NEAR(turn(*item), expected[i], 1e-9) << "sprinkle " << i;
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(item)->currentFrame(), 5);
  }
  // Nine sprinkles have been placed, so the next turn would be 135; the 0 here can only come from
  // choosing an item again.
  chooseItem(1, 2);
  EXPECT_NEAR(turn(*placeAt(300, 400)), 0, 1e-9);
  EXPECT_NEAR(turn(*placeAt(320, 420)), 135, 1e-9);
}

TEST_F(DecorateTest, OneTouchPlacesOneItemWhereItBegan) {
  chooseItem(2, 0);
  rt::Point at = onPicture(200, 300);
  press(at);
  ticks();
  // The finger wanders up to 40 pixels while down. The item neither follows it nor is joined by
  // others along the way.
  for (int i = 0; i < 5; ++i) {
    stage().pointerMove(at.x + 10 * i, at.y);
    ticks();
  }
  release(at);
  ticks();
  ASSERT_EQ(layer().size(), 1u);
  EXPECT_DOUBLE_EQ(layer()[0]->x(), 200);
  EXPECT_DOUBLE_EQ(layer()[0]->y(), 300);
}

TEST_F(DecorateTest, TouchesOutsideTheGuideOrWithoutAMenuPlaceNothing) {
  // placeAt gives null here, since the layer stays empty; its result must not be used.
  placeAt(270, 300);
  EXPECT_TRUE(layer().empty()) << "no menu in use";
  chooseItem(2, 5);
  // The point (5, 5) is still inside the 540 by 720 picture, so it is the guide and not the
  // picture's edge that refuses it.
  tapAt(onPicture(5, 5));
  EXPECT_TRUE(layer().empty()) << "outside the guide";
  EXPECT_EQ(state(), "deco");
}

struct Upright {
  int item;
  bool upright;
};

class UprightTest : public DecorateTest, public ::testing::WithParamInterface<Upright> {};

// An upright item is placed at 0 and does not advance the turn. Others take the turn and move it
// on by 135, so after two of them rot stands at 270, ready for a third.
TEST_P(UprightTest, CandlesAndFlagsStandAndLeaveTheTurnAsItWas) {
  const Upright u = GetParam();
  EXPECT_EQ(S0_Sub::isUpright(u.item), u.upright);
  chooseItem(2, u.item);
  auto first = placeAt(200, 300);
  auto second = placeAt(300, 300);
  EXPECT_NEAR(turn(*first), 0, 1e-9);
  EXPECT_NEAR(turn(*second), u.upright ? 0 : 135, 1e-9);
  EXPECT_DOUBLE_EQ(sub().rot, u.upright ? 0 : 270);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(second)->currentFrame(), u.item + 1);
}

// The items stand on both sides of where the answer changes: 55 and 56, 62 and 63, 76 and 77. A
// shift of one in either upright range would show.
INSTANTIATE_TEST_SUITE_P(Items, UprightTest,
                         ::testing::Values(Upright{55, false}, Upright{56, true}, Upright{62, true},
                                           Upright{63, false}, Upright{76, false}, Upright{77, true},
                                           Upright{83, true}),
                         [](const auto& info) { return "Item" + std::to_string(info.param.item); });

// Choosing a cream places it at once, without a touch on the picture, at the centre of 540 by 720.
TEST_F(DecorateTest, EveryCreamStartsInTheMiddleAndOnlyTheLastCanBeDragged) {
  chooseItem(0, 1);
  chooseItem(0, 3);
  ASSERT_EQ(layer().size(), 2u);
  auto first = layer()[0], last = layer()[1];
  EXPECT_EQ(sub().cream, last);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(last)->currentFrame(), 4);
  for (const auto& cream : layer()) {
    EXPECT_DOUBLE_EQ(cream->x(), 270);
    EXPECT_DOUBLE_EQ(cream->y(), 360);
  }
  // Three steps of (20, 10) carry the cream by (60, 30), from (270, 360) to (330, 390). The finger
  // takes hold 20 above the cream's origin, so this also shows that the cream moves by the
  // finger's way and does not jump to it.
  drag(onPicture(270, 340).x, onPicture(270, 340).y, 20, 10, 3, 0, false);
  EXPECT_DOUBLE_EQ(last->x(), 330);
  EXPECT_DOUBLE_EQ(last->y(), 390);
  EXPECT_DOUBLE_EQ(first->x(), 270);
  EXPECT_EQ(state(), "deco");

  // Opening another menu lets go of the cream for good.
  pressButton("btnMenu1");
  // The second press closes the menu the first one opened, so the state is back to decorating,
  // where a held cream could be dragged.
  pressButton("btnMenu1");
  EXPECT_EQ(sub().decoMenuId, S0_Sub::MENU_NONE);
  EXPECT_EQ(sub().cream, nullptr);
  // Again 20 above the cream's origin, as in the drag that worked, so the cream stays only because
  // it is no longer held.
  drag(onPicture(330, 370).x, onPicture(330, 370).y, 20, 10, 3, 0, false);
  EXPECT_DOUBLE_EQ(last->x(), 330);
  EXPECT_EQ(layer().size(), 2u);
}

TEST_F(DecorateTest, ATouchBesideTheCreamDoesNotMoveIt) {
  chooseItem(0, 0);
  drag(onPicture(500, 650).x, onPicture(500, 650).y, 20, 0, 3, 0, false);
  EXPECT_DOUBLE_EQ(sub().cream->x(), 270);
  EXPECT_EQ(layer().size(), 1u);
}

// With the menu closed, both the background and the list go back to frame 1, and no item is ready
// to be placed.
TEST_F(DecorateTest, TheTabOfTheOpenMenuClosesIt) {
  pressButton("btnMenu2");
  ASSERT_EQ(sub().decoMenuId, 2);
  EXPECT_EQ(piece<rt::MovieClip>("decoMenu.list")->currentFrame(), 4);
  pressButton("btnMenu2");
  EXPECT_EQ(sub().decoMenuId, S0_Sub::MENU_NONE);
  EXPECT_EQ(state(), "deco");
  EXPECT_EQ(piece<rt::MovieClip>("decoMenu.bg")->currentFrame(), 1);
  EXPECT_EQ(piece<rt::MovieClip>("decoMenu.list")->currentFrame(), 1);
  placeAt(270, 300);
  EXPECT_TRUE(layer().empty());
}

TEST_F(DecorateTest, AnotherTabSwitchesMenusAndStartsItsListAtTheLeft) {
  pressButton("btnMenu2");
  // A list left scrolled and still gliding. If either value outlived the switch, the next menu
  // would open part way along or drift off by itself.
  piece("decoMenu.list")->setX(-500);
  sub().velocity = -20;
  pressButton("btnMenu1");
  EXPECT_EQ(sub().decoMenuId, 1);
  EXPECT_EQ(state(), "decoMenu");
  EXPECT_DOUBLE_EQ(piece("decoMenu.list")->x(), 0);
  EXPECT_DOUBLE_EQ(sub().velocity, 0);
}

// Undo has to clear the held cream together with the layer's child; otherwise sub().cream would
// still point at a cream no longer shown.
TEST_F(DecorateTest, UndoOfACreamTakesItAwayAndTheCreamMenuIsNoLongerInUse) {
  chooseItem(0, 2);
  pressButton("btnUndo");
  EXPECT_TRUE(layer().empty());
  EXPECT_EQ(sub().cream, nullptr);
  EXPECT_EQ(sub().decoMenuId, S0_Sub::MENU_NONE);
  placeAt(270, 360);
  EXPECT_TRUE(layer().empty());
  EXPECT_EQ(state(), "deco");
}

// Placing something new does not empty what can be redone. The children run from bottom to top, so
// b, first placed second, comes back above c.
TEST_F(DecorateTest, RedoPutsTheUndoneItemAboveWhatWasPlacedSince) {
  chooseItem(1, 0);
  auto a = placeAt(150, 300);
  auto b = placeAt(250, 300);
  pressButton("btnUndo");
  auto c = placeAt(350, 300);
  pressButton("btnRedo");
  EXPECT_EQ(layer(), (std::vector<rt::DisplayObjectPtr>{a, c, b}));
  pressButton("btnRedo");
  EXPECT_EQ(layer().size(), 3u) << "nothing more to redo";
}

TEST_F(DecorateTest, UndoAndRedoWithNothingToDoChangeNothing) {
  pressButton("btnUndo");
  pressButton("btnRedo");
  EXPECT_TRUE(layer().empty());
  EXPECT_EQ(state(), "deco");
}

// The button works from the state "deco" and not from "decoMenu", so the sprinkle stays in the
// layer.
TEST_F(DecorateTest, UndoIsRefusedWhileAMenuIsOpen) {
  chooseItem(1, 0);
  placeAt(150, 300);
  pressButton("btnMenu1");
  ASSERT_EQ(state(), "decoMenu");
  pressButton("btnUndo");
  EXPECT_EQ(layer().size(), 1u);
}

struct ArrowCase {
  const char* name;
  double fromRightEnd;  // list.x minus its rightmost position; 0 means x = 648 - width
  double x;             // used instead when fromRightEnd is NaN
  bool right, left;
};

class ArrowTest : public DecorateTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, ArrowsShowOnlyWhereTheListGoesOn) {
  const ArrowCase c = GetParam();
  pressButton("btnMenu2");
  auto list = piece("decoMenu.list");
  // The list is seen through a window 648 wide, so at x = 648 - width its right end meets the
  // window's edge. Positions are given from that end because the width belongs to the artwork; NaN
  // marks the cases that give x itself, and needs isnan since it equals nothing, not even itself.
  list->setX(std::isnan(c.fromRightEnd) ? c.x : 648 - list->width() + c.fromRightEnd);
  // The arrows follow the list's position once a frame, so a moved list needs a tick before they
  // are read.
  ticks();
  EXPECT_EQ(piece("decoMenu.right")->visible(), c.right) << c.name;
  EXPECT_EQ(piece("decoMenu.left")->visible(), c.left) << c.name;
  EXPECT_DOUBLE_EQ(piece("decoMenu.right")->y(), 310);
  EXPECT_DOUBLE_EQ(piece("decoMenu.left")->y(), 310);
}

const double AT_X = std::nan("");

// Each arrow allows for a pixel of slack: at x = -1 the left one is still hidden and at -1.5 it
// shows, while on the right 0.5 short of the end hides the arrow and 2 short shows it.
INSTANTIATE_TEST_SUITE_P(Positions, ArrowTest,
                         ::testing::Values(ArrowCase{"at the start", AT_X, 0, true, false},
                                           ArrowCase{"one pixel in", AT_X, -1, true, false},
                                           ArrowCase{"just past a pixel", AT_X, -1.5, true, true},
                                           ArrowCase{"within a pixel of the end", 0.5, 0, false, true},
                                           ArrowCase{"a little before the end", 2, 0, true, true}),
                         testnames::ByName());

// The arrows' height depends on the open menu: 484 for the pens, against 310 for menu 2.
TEST_F(DecorateTest, ArrowsHideWhileDecoratingAndDropForThePens) {
  pressButton("btnMenu2");
  pressButton("btnMenu2");
  EXPECT_FALSE(piece("decoMenu.right")->visible());
  EXPECT_FALSE(piece("decoMenu.left")->visible());
  pressButton("btnMenu3");
  EXPECT_DOUBLE_EQ(piece("decoMenu.right")->y(), 484);
  EXPECT_DOUBLE_EQ(piece("decoMenu.left")->y(), 484);
  EXPECT_FALSE(piece("decoMenu.right")->visible()) << "the seven pens fit in the window";
}

TEST_F(DecorateTest, AnArrowPushCarriesTheListAbout620Pixels) {
  pressButton("btnMenu2");
  ticks();  // the arrows show from the first frame the menu is open
  pressButton("right");
  EXPECT_EQ(state(), "decoMenu");
  // The push sets off a glide, and 200 frames let it come to rest; before that the position would
  // depend on the frame it is read in.
  ticks(200);
  EXPECT_NEAR(piece("decoMenu.list")->x(), -620, 1);
  pressButton("left");
  ticks(200);
  EXPECT_NEAR(piece("decoMenu.list")->x(), 0, 1e-6);
}

TEST_F(DecorateTest, AScrollOfTheListChoosesNothingAndATapAfterItDoes) {
  pressButton("btnMenu2");
  rt::Point at = centreOf("decoMenu.list.btnDeco0");
  press(at);
  ticks();
  // A press on the list counts as a scroll until the release tells otherwise, so a plain tap
  // passes through this state too.
  ASSERT_EQ(state(), "decoScroll");
  // Three moves of 30 make 90 pixels, enough for the release to count as a scroll: the list stays
  // open and decoId stays -1.
  for (int i = 0; i < 3; ++i) {
    at.x -= 30;
    stage().pointerMove(at.x, at.y);
    ticks();
  }
  release(at);
  ticks();
  EXPECT_EQ(state(), "decoMenu");
  EXPECT_EQ(sub().decoId, -1);
  tapPart("decoMenu.list.btnDeco3");
  EXPECT_EQ(state(), "deco");
  EXPECT_EQ(sub().decoId, 3);
  EXPECT_EQ(piece<rt::MovieClip>("decoMenu.list")->currentFrame(), 1);
}

}  // namespace
}  // namespace s0test
