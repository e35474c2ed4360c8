// The puff tower game played headless from its committed input script, as the host plays it:
// every phase and step of the first half, from the butter to the three filled puffs, in order,
// and of the second, from the chocolate to the picture saved in the album. Screenshots of each
// step go to the build folder (screens/s2).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/s2/S2_Main.h"
#include "games/s2/S2_Sub.h"
#include "playthrough_fixture.h"
#include "runtime/png.h"

namespace s2test {
namespace {

using PlaythroughTest = subgametest::PlaythroughTest;

TEST_F(PlaythroughTest, TheScriptedVisitGoesThroughEveryStepToTheAlbum) {
  // Phase and step of scene "main", first visits in order, and the puffs' creams as the cream
  // phase ends.
  std::vector<std::string> visited;
  std::vector<int> creams;
  ASSERT_NO_FATAL_FAILURE(play("s2", [&] {
    auto* game = subgametest::running<S2_Main>();
    if (!game || game->scene() != SubGameShell::SCENE_MAIN) return;
    const std::string at = game->getState(0) + "." + game->sub().state();
    if (std::find(visited.begin(), visited.end(), at) != visited.end()) return;
    visited.push_back(at);
    if (at != "cream.end") return;
    for (int n = 0; n < S2_Sub::PUFF_NUM; ++n)
      if (auto cream = partOf<rt::MovieClip>(game->mainClip(), "puffs.puff" + std::to_string(n) + ".cream"))
        creams.push_back(cream->currentFrame() - 1);
  }));

  const std::vector<std::string> firstHalf = {
      "dough.first",    "dough.butter",  "dough.melt",      "dough.powder",  "dough.mix",  "dough.fix",
      "dough.mixed",    "dough.egg",     "dough.mix2",      "dough.fix2",    "dough.doughEnd",
      "squeeze.none",   "squeeze.squeeze", "squeeze.end",   "bake.none",     "bake.baking", "bake.baked",
      "cream.none",     "cream.scroll",  "cream.end"};
  ASSERT_GE(visited.size(), firstHalf.size());
  EXPECT_EQ(std::vector<std::string>(visited.begin(), visited.begin() + long(firstHalf.size())), firstHalf);
  EXPECT_EQ(creams, (std::vector<int>{2, 5, 3})) << "strawberry, blueberry and chocolate, as chosen";

  // The second half: painted, stacked, decorated, a background, and the finish.
  const std::vector<std::string> secondHalf = {
      "choco.none", "choco.window", "choco.paint",    "choco.scroll", "choco.check", "place.none",
      "place.move", "deco.none",    "deco.scroll",    "deco.move",    "deco.scrollTab", "deco.check",
      "bg.none",    "finish.none"};
  EXPECT_EQ(std::vector<std::string>(visited.begin() + long(firstHalf.size()), visited.end()), secondHalf);
  auto* game = subgametest::running<S2_Main>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->scene(), SubGameShell::SCENE_ALBUM);
  auto saved = rt::decodePNGFile(root / "library" / "corvanti_images" / "0.png");
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(saved.value()->width(), 768);
  EXPECT_EQ(saved.value()->height(), 904);
  EXPECT_EQ(saved.value()->getPixel32(384, 760) >> 24, 0xFFu);  // a puff of the bottom row
}

}  // namespace
}  // namespace s2test
