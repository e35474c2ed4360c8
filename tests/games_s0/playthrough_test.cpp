// The whole cupcake game played headless from its committed input script, as the host plays it:
// every state, every menu, pen strokes, undo and redo, to the saved picture. Screenshots of each
// step and the saved picture go to the build folder (screens/s0).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "games/s0/S0_Main.h"
#include "games/s0/S0_Sub.h"
#include "playthrough_fixture.h"
#include "runtime/png.h"

namespace s0test {
namespace {

using PlaythroughTest = subgametest::PlaythroughTest;

TEST_F(PlaythroughTest, TheScriptedVisitGoesThroughEveryStateToTheAlbum) {
  // The game's state in every frame of its scene "main", first visits in order.
  std::vector<std::string> visited;
  ASSERT_NO_FATAL_FAILURE(play("s0", [&] {
    auto* game = subgametest::running<S0_Main>();
    if (!game || game->scene() != SubGameShell::SCENE_MAIN) return;
    const std::string state = game->getState();
    if (std::find(visited.begin(), visited.end(), state) == visited.end()) visited.push_back(state);
  }));

  EXPECT_EQ(visited, (std::vector<std::string>{"cup", "cupMenu", "dough", "doughMenu", "toBake", "bake", "toDeco",
                                               "deco", "decoMenu", "decoScroll", "creamMove", "draw", "lap",
                                               "lapMenu", "finish"}));
  auto* game = subgametest::running<S0_Main>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->scene(), SubGameShell::SCENE_ALBUM);

  // The picture handed to the album, written beside the screenshots.
  ASSERT_TRUE(game->saveImage());
  auto png = rt::encodePNG(*game->saveImage());
  ASSERT_TRUE(png);
  std::ofstream(screens / "s0-saved.png", std::ios::binary) << png.value();
  auto back = rt::decodePNGFile(screens / "s0-saved.png");
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back.value()->width(), 540);
  EXPECT_EQ(back.value()->height(), 720);
  EXPECT_EQ(back.value()->getPixel32(0, 0) >> 24, 0u);
  EXPECT_EQ(back.value()->getPixel32(270, 560) >> 24, 0xFFu);
}

}  // namespace
}  // namespace s0test
