#pragma once
// The cake game as a child reaches it: the cake shop opened from the title, its how-to pages
// passed, and scene "main" running with the sponge strip up.
#include <string>
#include <vector>

#include "games/s1/S1_Main.h"
#include "games/s1/S1_Sub.h"
#include "runtime/container.h"
#include "cake_game_fixture.h"

namespace s1test {

class S1Test : public apptest::SubGameFixture<S1_Main> {
 protected:
  void SetUp() override;

  S1_Sub& sub() { return *game().sub(); }
  bool playing(const char* sound) { return game().sound().Get(sound)->isPlaying(); }

  // The middle of item n of a strip or page (a path in "main"), scrolled into view first.
  rt::Point itemOf(const std::string& strip, int n);
  // Presses item n of the strip or page, moves the finger to `to` over some frames and lets go.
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
