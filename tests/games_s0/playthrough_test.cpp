// The whole cupcake game played headless from its committed input script, as the host plays it:
// every state, every menu, pen strokes, undo and redo, to the saved picture. Screenshots of each
// step and the saved picture go to the build folder (screens/s0).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppMain.h"
#include "games/s0/S0_Main.h"
#include "games/s0/S0_Sub.h"
#include "host/input_script.h"
#include "host/script_replay.h"
#include "host/session.h"
#include "runtime/png.h"
#include "service_fixture.h"

namespace s0test {
namespace {

namespace fs = std::filesystem;

// The session runs in lockstep, as the headless host does: answers arrive at frames the run fixes.
class PlaythroughTest : public nettest::ServiceTest {};

TEST_F(PlaythroughTest, TheScriptedVisitGoesThroughEveryStateToTheAlbum) {
  auto session = host::startSession({FETELUNE_SOURCE_DIR "/assets", root, true, 24, server.origin()});
  ASSERT_TRUE(session) << session.error();
  auto script = host::readScript(FETELUNE_SOURCE_DIR "/docs/screens/s0-playthrough.script");
  ASSERT_TRUE(script) << script.error();
  const fs::path out = FETELUNE_BINARY_DIR "/screens/s0";
  fs::create_directories(out);

  // The game's state in every frame of its scene "main", first visits in order.
  std::vector<std::string> visited;
  rt::Player& player = *session.value()->player;
  player.stage().addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) {
    AppMain* app = AppMain::ins();
    auto* game = app ? dynamic_cast<S0_Main*>(app->sub().scene.get()) : nullptr;
    if (!game || game->scene() != SubGameShell::SCENE_MAIN) return;
    const std::string state = game->getState();
    if (std::find(visited.begin(), visited.end(), state) == visited.end()) visited.push_back(state);
  });

  auto run = host::replay(player, script.value(), host::framesToRun(std::nullopt, script.value()), out);
  ASSERT_TRUE(run) << run.error();
  const long shots = std::count_if(script.value().begin(), script.value().end(),
                                   [](const host::ScriptCommand& c) { return c.action == host::ScriptCommand::Action::Shot; });
  EXPECT_EQ(long(run.value().screenshots.size()), shots);
  for (const auto& file : run.value().screenshots) EXPECT_TRUE(fs::exists(file)) << file;

  EXPECT_EQ(visited, (std::vector<std::string>{"cup", "cupMenu", "dough", "doughMenu", "toBake", "bake", "toDeco",
                                               "deco", "decoMenu", "decoScroll", "creamMove", "draw", "lap",
                                               "lapMenu", "finish"}));
  AppMain* app = AppMain::ins();
  auto* game = app ? dynamic_cast<S0_Main*>(app->sub().scene.get()) : nullptr;
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->scene(), SubGameShell::SCENE_ALBUM);

  // The picture handed to the album, written beside the screenshots.
  ASSERT_TRUE(game->saveImage());
  auto png = rt::encodePNG(*game->saveImage());
  ASSERT_TRUE(png);
  std::ofstream(out / "s0-saved.png", std::ios::binary) << png.value();
  auto back = rt::decodePNGFile(out / "s0-saved.png");
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back.value()->width(), 540);
  EXPECT_EQ(back.value()->height(), 720);
  EXPECT_EQ(back.value()->getPixel32(0, 0) >> 24, 0u);
  EXPECT_EQ(back.value()->getPixel32(270, 560) >> 24, 0xFFu);
}

}  // namespace
}  // namespace s0test
