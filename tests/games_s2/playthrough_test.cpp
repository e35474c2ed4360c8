// The puff tower game played headless from its committed input script, as the host plays it:
// every phase and step of the first half, from the butter to the three filled puffs, in order,
// and of the second, from the chocolate to the picture saved in the album. Screenshots of each
// step go to the build folder (screens/s2).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppMain.h"
#include "games/s2/S2_Main.h"
#include "games/s2/S2_Sub.h"
#include "host/input_script.h"
#include "host/script_replay.h"
#include "host/session.h"
#include "runtime/png.h"
#include "service_fixture.h"

namespace s2test {
namespace {

namespace fs = std::filesystem;

class PlaythroughTest : public nettest::ServiceTest {};

TEST_F(PlaythroughTest, TheScriptedVisitGoesThroughEveryStepToTheAlbum) {
  auto session = host::startSession({FETELUNE_SOURCE_DIR "/assets", root, true, 24, server.origin()});
  ASSERT_TRUE(session) << session.error();
  auto script = host::readScript(FETELUNE_SOURCE_DIR "/docs/screens/s2-playthrough.script");
  ASSERT_TRUE(script) << script.error();
  const fs::path out = FETELUNE_BINARY_DIR "/screens/s2";
  fs::create_directories(out);

  // Phase and step of scene "main", first visits in order, and the puffs' creams as the cream
  // phase ends.
  std::vector<std::string> visited;
  std::vector<int> creams;
  rt::Player& player = *session.value()->player;
  player.stage().addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) {
    AppMain* app = AppMain::ins();
    auto* game = app ? dynamic_cast<S2_Main*>(app->sub().scene.get()) : nullptr;
    if (!game || game->scene() != SubGameShell::SCENE_MAIN) return;
    const std::string at = game->getState(0) + "." + game->sub().state();
    if (std::find(visited.begin(), visited.end(), at) != visited.end()) return;
    visited.push_back(at);
    if (at != "cream.end") return;
    for (int n = 0; n < S2_Sub::PUFF_NUM; ++n)
      if (auto cream = partOf<rt::MovieClip>(game->mainClip(), "puffs.puff" + std::to_string(n) + ".cream"))
        creams.push_back(cream->currentFrame() - 1);
  });

  auto run = host::replay(player, script.value(), host::framesToRun(std::nullopt, script.value()), out);
  ASSERT_TRUE(run) << run.error();
  for (const auto& file : run.value().screenshots) EXPECT_TRUE(fs::exists(file)) << file;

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
  AppMain* app = AppMain::ins();
  auto* game = app ? dynamic_cast<S2_Main*>(app->sub().scene.get()) : nullptr;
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
