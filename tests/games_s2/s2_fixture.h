#pragma once
// The puff tower game as a child reaches it: the shop opened from the title and scene "main"
// running, the pan waiting for its butter. The helpers speak in the child's actions on the
// kitchen's parts; the phase (slot 0) and the step (slot 2) say where the game stands.
#include <string>

#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"
#include "subgame_fixture.h"

namespace s2test {

class S2Test : public subgametest::SubGameTest<S2_Main> {
 protected:
  void SetUp() override {
    SubGameTest::SetUp();
    ticks();  // the deferred phase and step of the scene's first frame
  }

  S2_Sub& sub() { return game().sub(); }
  std::string phase() { return game().getState(0); }
  std::string step() { return sub().state(); }
  // Runs frames until the step is reached, at most limit frames; true when it was.
  bool runUntilStep(const std::string& wanted, int limit = 400) {
    for (int i = 0; i < limit && step() != wanted; ++i) ticks();
    return step() == wanted;
  }
};

}  // namespace s2test
