// The whole cake game played headless from its committed input script, as the host plays it:
// every state and every decoration page, to the picture saved in the album. Screenshots of each
// step and the saved picture go to the build folder (screens/s1).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/AppMain.h"
#include "games/s1/S1_Main.h"
#include "games/s1/S1_Sub.h"
#include "host/input_script.h"
#include "host/script_replay.h"
#include "host/session.h"
#include "runtime/png.h"
#include "service_fixture.h"

namespace s1test {
namespace {

namespace fs = std::filesystem;

class PlaythroughTest : public nettest::ServiceTest {};

TEST_F(PlaythroughTest, TheScriptedVisitGoesThroughEveryStateAndPageToTheAlbum) {
  auto session = host::startSession({FETELUNE_SOURCE_DIR "/assets", root, true, 24, server.origin()});
  ASSERT_TRUE(session) << session.error();
  auto script = host::readScript(FETELUNE_SOURCE_DIR "/docs/screens/s1-playthrough.script");
  ASSERT_TRUE(script) << script.error();
  const fs::path out = FETELUNE_BINARY_DIR "/screens/s1";
  fs::create_directories(out);

  // The game's states in scene "main", first visits in order, and the pages it showed.
  std::vector<std::string> visited;
  std::set<int> pages;
  rt::Player& player = *session.value()->player;
  player.stage().addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) {
    AppMain* app = AppMain::ins();
    auto* game = app ? dynamic_cast<S1_Main*>(app->sub().scene.get()) : nullptr;
    if (!game || game->scene() != SubGameShell::SCENE_MAIN || !game->sub()) return;
    const std::string state = game->getState();
    if (std::find(visited.begin(), visited.end(), state) == visited.end()) visited.push_back(state);
    if (game->sub()->menu) pages.insert(game->sub()->step);
  });

  auto run = host::replay(player, script.value(), host::framesToRun(std::nullopt, script.value()), out);
  ASSERT_TRUE(run) << run.error();
  for (const auto& file : run.value().screenshots) EXPECT_TRUE(fs::exists(file)) << file;

  EXPECT_EQ(visited, (std::vector<std::string>{"selectDesc", "cakeScroll", "selectCake", "cakeMove", "cakePut",
                                               "selectCream", "creamScroll", "creamMove", "deco", "decoScroll",
                                               "decoMove", "side", "bg", "finish", "finished"}));
  EXPECT_EQ(pages, (std::set<int>{0, 1, 2, 3, 4, 5}));
  AppMain* app = AppMain::ins();
  auto* game = app ? dynamic_cast<S1_Main*>(app->sub().scene.get()) : nullptr;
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
