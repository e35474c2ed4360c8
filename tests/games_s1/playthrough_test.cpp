// The whole cake game played headless from its committed input script, as the host plays it:
// every state and every decoration page, to the picture saved in the album. Screenshots of each
// step and the saved picture go to the build folder (screens/s1).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "games/s1/S1_Main.h"
#include "games/s1/S1_Sub.h"
#include "playthrough_fixture.h"
#include "runtime/png.h"

namespace s1test {
namespace {

using PlaythroughTest = subgametest::PlaythroughTest;

TEST_F(PlaythroughTest, TheScriptedVisitGoesThroughEveryStateAndPageToTheAlbum) {
  // The game's states in scene "main", first visits in order, and the pages it showed.
  std::vector<std::string> visited;
  std::set<int> pages;
  ASSERT_NO_FATAL_FAILURE(play("s1", [&] {
    auto* game = subgametest::running<S1_Main>();
    if (!game || game->scene() != SubGameShell::SCENE_MAIN || !game->sub()) return;
    const std::string state = game->getState();
    if (std::find(visited.begin(), visited.end(), state) == visited.end()) visited.push_back(state);
    if (game->sub()->menu) pages.insert(game->sub()->step);
  }));

  EXPECT_EQ(visited, (std::vector<std::string>{"selectDesc", "cakeScroll", "selectCake", "cakeMove", "cakePut",
                                               "selectCream", "creamScroll", "creamMove", "deco", "decoScroll",
                                               "decoMove", "side", "bg", "finish", "finished"}));
  EXPECT_EQ(pages, (std::set<int>{0, 1, 2, 3, 4, 5}));
  auto* game = subgametest::running<S1_Main>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->scene(), SubGameShell::SCENE_ALBUM);

  // The album wrote the finished cake into its folder.
  auto saved = rt::decodePNGFile(root / "library" / "brisomel_images" / "0.png");
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(saved.value()->width(), 768);
  EXPECT_EQ(saved.value()->height(), 900);
  EXPECT_EQ(saved.value()->getPixel32(384, 640) >> 24, 0xFFu);
}

}  // namespace
}  // namespace s1test
