#pragma once
// The puff tower game as a child reaches it: the shop opened from the title and scene "main"
// running, the pan waiting for its butter. The helpers speak in the child's actions on the
// kitchen's parts (tap the pan, stir it, squeeze a blob, choose a cream, fill a puff); the phase
// (slot 0) and the step (slot 2) say where the game stands.
#include <string>

#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"
#include "subgame_fixture.h"

namespace s2test {

class S2Test : public subgametest::SubGameTest<S2_Main> {
 protected:
  void SetUp() override;

  S2_Sub& sub() { return game().sub(); }
  std::string phase() { return game().getState(0); }
  std::string step() { return sub().state(); }
  bool playing(const char* sound) { return game().sound().Get(sound)->isPlaying(); }
  // Runs frames until the step is reached, at most limit frames; true when it was.
  bool runUntilStep(const std::string& wanted, int limit = 400);
  // Runs frames until the clip at path (the main clip for "") has stopped.
  void runUntilStopped(const std::string& path, int limit = 400);

  // ---- the dough ----
  // The dough being stirred: the first, or the second once the egg is in.
  std::string doughPath() { return step() == s2step::MIX2 ? "pan.mixDough2" : "pan.mixDough"; }
  std::shared_ptr<rt::MovieClip> dough() { return piece<rt::MovieClip>(doughPath()); }
  // The butter and the powder go in; the dough waits to be stirred.
  void toStirring();
  // A finger put down on the pan and moved by (dx, dy) a frame, frames times; it stays down.
  void stirStroke(double dx, double dy, int frames);
  // A finger down on the pan goes round in small circles until the dough has played on to its
  // next stage; it stays down.
  void stirOneStage();
  // Stirred until the dough clip's label is "end" (and lifted), then righted.
  void stirToTheEnd();
  // From stirring the first dough on: the egg, the second dough, up to squeezing.
  void finishDough();
  // The whole dough phase, up to squeezing.
  void makeDough() {
    toStirring();
    finishDough();
  }

  // ---- squeezing, baking, creams ----
  // A tap on blob n, once the tray stands still.
  void squeeze(int n) {
    runUntilStopped("");
    tapPart("bakeDough" + std::to_string(n));
  }
  // The three blobs squeezed out one after another.
  void squeezeAll();
  // Three blobs squeezed out, baked, and the puffs out of the oven: the cream menu is up.
  void toCream();
  // Taps cream n in the menu, brought into view first.
  void chooseCream(int n);
  void fill(int n) { tapPart("puffs.puff" + std::to_string(n)); }
  // Creams 0, 2 and 4 in the three puffs: the game stands at the chocolate window.
  void toChoco();

  // Touches a point away from everything the game reacts to.
  static constexpr rt::Point ASIDE{700, 260};
  static constexpr rt::Point PAN{384, 600};
};

}  // namespace s2test
