// What each of the cake game's buttons and touches sounds like, step by step through one visit.
#include <gtest/gtest.h>

#include "s1_fixture.h"

namespace s1test {
namespace {

using SoundTest = S1Test;

TEST_F(SoundTest, EveryStepSoundsAsItShould) {
  auto pressing = [this](const char* id) { return [this, id] { pressButton(id); }; };
  // Item n of the strip or page carried to a stage point and let go there.
  auto carry = [this](const char* strip, int n, rt::Point to) { return [=, this] { pullOut(strip, n, to); }; };
  // Item n of the strip pulled up over the stand and brought back down onto the strip.
  auto upAndBack = [this](int n) {
    return [=, this] {
      const rt::Point at = itemOf("selectMenu", n);
      press(at);
      ticks();
      moveTo({at.x, 500});
      ticks();
      moveTo(at);
      ticks();
      release(at);
      ticks();
    };
  };
  const rt::Point overTheStand{384, 420}, besideTheCake{40, 420};
  expectSounds({"put", "remove", "change", "finish", "button", "tab"}, {
      {"a sponge back onto the strip", upAndBack(1), {"remove"}},
      {"a sponge let go over the stand", carry("selectMenu", 1, overTheStand), {}},
      {"its flight onto the stand", [this] { ASSERT_TRUE(runUntilState("selectCream", 60)); }, {"put"}},
      {"a cream back onto the strip", upAndBack(2), {"remove"}},
      {"a cream on the sponge", carry("selectMenu", 2, overTheStand), {"put"}},
      {"the other two tiers",
       [this] {
         putSponge(5);
         putCream(6);
         putSponge(7);
         putCream(8);
       },
       {"put"}},
      {"a tab", pressing("btnMenu2"), {"tab"}},
      {"the page comes up", [this] { ticks(12); }, {}},
      {"a figure on the cake", carry("decoMenu2", 0, overTheStand), {"put"}},
      {"one let go beside it", carry("decoMenu2", 1, besideTheCake), {"remove"}},
      {"on to the sides", pressing("btnNext"), {"change"}},
      {"the arrows grow in", [this] { ticks(6); }, {}},
      {"the right arrow", pressing("btnRight"), {"button"}},
      {"a flick", [this] { drag(384, 400, -40, 0, 3, 0, false); }, {}},
      {"on to the backgrounds", pressing("btnNext"), {"change"}},
      {"the left arrow", pressing("btnLeft"), {"button"}},
      {"the finish", pressing("btnNext"), {"finish"}},
      {"into the album", pressing("btnNext"), {"change"}},
  });
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
}

}  // namespace
}  // namespace s1test
