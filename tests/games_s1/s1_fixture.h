#pragma once
// The cake game as a child reaches it (the sub-game fixture with S1_Main): scene "main" running
// with the sponge strip up.
#include <string>
#include <vector>

#include "games/s1/S1_Main.h"
#include "games/s1/S1_Sub.h"
#include "runtime/container.h"
#include "subgame_fixture.h"

namespace s1test {

class S1Test : public subgametest::SubGameTest<S1_Main> {
 protected:
  void SetUp() override;

  S1_Sub& sub() { return *game().sub(); }

  // The middle of item n of a strip or page (a path in "main"), scrolled into view first.
  rt::Point itemOf(const std::string& strip, int n);
  // Item n of the strip or page pulled up and carried to `to` over some frames, and let go.
  void pullOut(const std::string& strip, int n, rt::Point to, int frames = 4);
  // A sponge pulled up to the point and let go; it flies to its tier.
  void putSponge(int n, rt::Point to = {384, 400});
  void putCream(int n, rt::Point to = {384, 400});
  // The three tiers built, up to the first decoration page.
  void buildCake();
  // A point of the cake (its decoration layer's coordinates) on the stage.
  rt::Point onCake(double x, double y);
  const std::vector<rt::DisplayObjectPtr>& decorations() { return piece<rt::Container>("cake.deco")->children(); }
};

}  // namespace s1test
