// What each of the game's buttons and touches sounds like, step by step through one visit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "s0_fixture.h"

namespace s0test {
namespace {

using SoundTest = S0Test;

struct Step {
  const char* what;
  std::function<void()> act;
  std::vector<std::string> sounds;  // the game's effects playing right after it
};

TEST_F(SoundTest, EveryStepSoundsAsItShould) {
  auto playing = [this] {
    std::vector<std::string> ids;
    for (const char* id : {"button", "change", "put", "do", "finish"})
      if (game().sound().Get(id)->isPlaying()) ids.push_back(id);
    return ids;
  };
  auto press = [this](const char* id) { return [this, id] { pressButton(id); }; };
  auto tapOn = [this](const char* path) { return [this, path] { tapPart(path); }; };
  auto onCake = [this](double x, double y) { return [this, x, y] { tapAt(onPicture(x, y)); }; };
  const std::vector<Step> steps = {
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
  };
  for (const Step& step : steps) {
    game().sound().StopAllSE();
    step.act();
    EXPECT_EQ(playing(), step.sounds) << step.what << " (state " << state() << ")";
  }
}

}  // namespace
}  // namespace s0test
