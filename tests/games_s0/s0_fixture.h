#pragma once
// The cupcake game as a child reaches it: the app from the committed library, the cupcake shop
// opened from the title, its how-to pages passed, and scene "main" running. Touches go through
// the stage between frames, as a host feeds them.
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "games/s0/S0_Main.h"
#include "games/s0/S0_Sub.h"
#include "runtime/geom.h"
#include "runtime/movie_clip.h"

namespace s0test {

class S0Test : public apptest::AppTest {
 protected:
  void SetUp() override;

  S0_Main& game();
  S0_Sub& sub() { return *game().sub(); }
  std::string state() { return game().getState(); }
  // A part of the scene clip "main", by its dotted path.
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> piece(const std::string& path) {
    return game().mainClip()->childAt<T>(path);
  }
  // The middle of a part of "main", in stage coordinates.
  rt::Point centreOf(const std::string& path);

  void press(rt::Point p) { stage().pointerPress(p.x, p.y); }
  void release(rt::Point p) { stage().pointerRelease(p.x, p.y); }
  // Pressed and lifted one frame apart, then a frame to see it.
  void tapAt(rt::Point p) { tap(p.x, p.y); }
  void tapPart(const std::string& path) { tapAt(centreOf(path)); }
  // Presses the visible button with that id; fails the test when there is none.
  void pressButton(const std::string& id);

  // From the cup strip through the baking (cut short) to decorating.
  void bakeAndDecorate();
  // Opens decoration menu m with its tab, then taps its item n in the list.
  void chooseItem(int m, int n);
  // A touch on the cupcake at a point of the picture (the decoration layer's coordinates).
  rt::Point onPicture(double x, double y);
  // Runs frames until the state is reached, at most limit frames; true when it was.
  bool runUntilState(const std::string& wanted, int limit = 400);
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
