/*
 * Plays the cake game by drags in stage coordinates: itemOf scrolls an item into view, pullOut
 * carries it off, and buildCake alternates sponge and cream three times, waiting for each sponge
 * to land before its cream.
 */
#include "s1_fixture.h"

namespace s1test {

void S1Test::SetUp() {
  SubGameTest::SetUp();
  ASSERT_NE(game().sub(), nullptr);
  ASSERT_EQ(state(), "selectDesc");
}

rt::Point S1Test::itemOf(const std::string& strip, int n) {
  // Only selectMenu holds its items directly: item 0 of decoMenu2 is "decoMenu2.content.item0".
  const std::string item = strip + "." + (strip == "selectMenu" ? "" : "content.") + "item" + std::to_string(n);
  return inView(strip, item, 700);
}

void S1Test::pullOut(const std::string& strip, int n, rt::Point to, int frames) {
  dragTo(itemOf(strip, n), to, frames);
}

void S1Test::putSponge(int n, rt::Point to) {
  pullOut("selectMenu", n, to);
  ASSERT_TRUE(runUntilState("selectCream", 60)) << state();
}

void S1Test::putCream(int n, rt::Point to) { pullOut("selectMenu", n, to); }

void S1Test::buildCake() {
  for (int t = 0; t < 3; ++t) {
    putSponge(t);
    putCream(t);
  }
  ticks();
  ASSERT_EQ(state(), "deco");
}

rt::Point S1Test::onCake(double x, double y) { return piece("cake.deco")->localToGlobal({x, y}); }

}  // namespace s1test
