// What each of the game's buttons and touches sounds like, step by step through one visit.
#include <gtest/gtest.h>

#include "s0_fixture.h"

namespace s0test {
namespace {

using SoundTest = S0Test;

// The rows run in order as one visit, so each begins in whatever state the one before it left: a
// sprinkle needs its tab open, and leaving the oven early needs the bake to have begun. A row
// holds the step's name, its action and the sounds expected of it; an empty list means the step
// should be silent.
TEST_F(SoundTest, EveryStepSoundsAsItShould) {
  // Each helper returns an action instead of performing it, so a part is looked up or a point on
  // the picture worked out when its row runs. The captured pointers are to string literals, which
  // outlive the table.
  auto press = [this](const char* id) { return [this, id] { pressButton(id); }; };
  auto tapOn = [this](const char* path) { return [this, path] { tapPart(path); }; };
  auto onCake = [this](double x, double y) { return [this, x, y] { tapAt(onPicture(x, y)); }; };
  expectSounds({"button", "change", "put", "do", "finish"}, {
      {"a cup", tapOn("cupMenu.btnCup2"), {"button"}},
      {"on to the dough", press("btnNext"), {"change"}},
      {"into the oven", press("btnNext"), {"change"}},
      {"the wait for the bake", [this] { ASSERT_TRUE(runUntilState("bake", 30)); }, {}},
      {"out of the oven early", press("btnNext"), {"change"}},
      {"the wait for the cupcake", [this] { ASSERT_TRUE(runUntilState("deco", 30)); }, {}},
      {"a touch with no menu", onCake(270, 300), {}},
      {"the sprinkles' tab", press("btnMenu1"), {"button"}},
      {"an arrow", [this] { ticks(); }, {}},
      {"a sprinkle", tapOn("decoMenu.list.btnDeco0"), {"button"}},
      {"sprinkles on the cake", onCake(270, 300), {"put"}},
      {"the creams' tab", press("btnMenu0"), {"button"}},
      {"a cream", tapOn("decoMenu.list.btnDeco1"), {"put"}},
      {"the cream dragged",
       [this] { drag(onPicture(270, 340).x, onPicture(270, 340).y, 10, 0, 3, 0, false); },
       {"put"}},
      {"undo", press("btnUndo"), {"do"}},
      {"redo", press("btnRedo"), {"do"}},
      {"undo of an empty layer",
       [this] {
         // Two puts followed the creams' tab, and the undo and redo rows cancel out, so it takes a
         // third press to ask for an undo with nothing left.
         pressButton("btnUndo");
         pressButton("btnUndo");
         pressButton("btnUndo");
       },
       {"do"}},
      {"the decorations' tab", press("btnMenu2"), {"button"}},
      {"the right arrow", [this] { ticks(); pressButton("right"); }, {}},
      {"the same tab, closing", press("btnMenu2"), {"button"}},
      {"on to the lap designs", press("btnNext"), {"change"}},
      {"a lap design", tapOn("lapMenu.btnLap2"), {"button"}},
      {"finished", press("btnNext"), {"finish"}},
      {"the save button's entry", [this] { ticks(20); }, {}},
      {"to the album", press("btnSave"), {"change"}},
  });
}

}  // namespace
}  // namespace s0test
