/*
 * Steps that bring the cupcake game to a given point by pressing its real buttons, so the tests
 * start from states a player can reach. Each step asserts the state it expects, and
 * bakeAndDecorate builds on cutTheBakeShort. A failed ASSERT leaves only its own function, so a
 * caller's later lines still run.
 */
#include "s0_fixture.h"

namespace s0test {

void S0Test::SetUp() {
  SubGameTest::SetUp();
  ASSERT_NE(game().sub(), nullptr);
  ASSERT_EQ(state(), "cup");
}

void S0Test::cutTheBakeShort() {
  pressButton("btnNext");
  ASSERT_EQ(state(), "dough");
  pressButton("btnNext");
  ASSERT_TRUE(runUntilState("bake"));
  pressButton("btnNext");
}

void S0Test::bakeAndDecorate() {
  cutTheBakeShort();
  ASSERT_TRUE(runUntilState("deco"));
}

void S0Test::chooseItem(int m, int n) {
  pressButton("btnMenu" + std::to_string(m));
  ASSERT_EQ(state(), "decoMenu");
  // Items beyond the window are scrolled into it first, as a child would.
  const std::string item = "decoMenu.list.btnDeco" + std::to_string(n);
  inView("decoMenu.list", item, 600);
  ticks();
  tapPart(item);
  ASSERT_EQ(state(), "deco");
}

rt::Point S0Test::onPicture(double x, double y) { return sub().container->localToGlobal({x, y}); }

void DecoratingTest::SetUp() {
  S0Test::SetUp();
  bakeAndDecorate();
}

rt::DisplayObjectPtr DecoratingTest::placeAt(double x, double y) {
  tapAt(onPicture(x, y));
  // Gives the top child whatever the tap did: if nothing was placed, an earlier item comes back.
  return layer().empty() ? nullptr : layer().back();
}

void DecoratingTest::stroke(rt::Point from, rt::Point to, int frames) {
  rt::Point a = onPicture(from.x, from.y), b = onPicture(to.x, to.y);
  drag(a.x, a.y, (b.x - a.x) / frames, (b.y - a.y) / frames, frames, 0, false);
}

}  // namespace s0test
