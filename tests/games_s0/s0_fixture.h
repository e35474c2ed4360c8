#pragma once
// The cupcake game as a child reaches it (the sub-game fixture with S0_Main), from its first cup
// on; and from its first frame of decorating on.
#include <memory>
#include <string>
#include <vector>

#include "games/s0/S0_Main.h"
#include "games/s0/S0_Sub.h"
#include "runtime/geom.h"
#include "subgame_fixture.h"

namespace s0test {

class S0Test : public subgametest::SubGameTest<S0_Main> {
 protected:
  void SetUp() override;

  S0_Sub& sub() { return *game().sub(); }

  // From the cup strip into the baking and on at once: decorating comes in while the oven slides away.
  void cutTheBakeShort();
  // The same, on to the first frame of decorating.
  void bakeAndDecorate();
  // Opens decoration menu m with its tab, then taps its item n in the list.
  void chooseItem(int m, int n);
  // A touch on the cupcake at a point of the picture (the decoration layer's coordinates).
  rt::Point onPicture(double x, double y);
};

// The same, from the first frame of decorating on.
class DecoratingTest : public S0Test {
 protected:
  void SetUp() override;
  const std::vector<rt::DisplayObjectPtr>& layer() { return sub().container->children(); }
  // Places the chosen item at a point of the picture with a tap; the layer's top child.
  rt::DisplayObjectPtr placeAt(double x, double y);
  // One stroke of the pen from one point of the picture to another, in frames steps.
  void stroke(rt::Point from, rt::Point to, int frames);
};

}  // namespace s0test
