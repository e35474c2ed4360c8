// The whole chocolate game played headless from its committed input script, as the host plays it:
// three shapes, the mould, the cold, the release, each chocolate decorated with pen and items,
// placed on a background, to the picture saved in the album. Screenshots go to the build folder
// (screens/s3).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/Sub.h"
#include "games/s3/S3_Main.h"
#include "games/s3/S3_Sub.h"
#include "host/input_script.h"
#include "host/script_replay.h"
#include "host/session.h"
#include "runtime/png.h"
#include "service_fixture.h"

namespace s3test {
namespace {

namespace fs = std::filesystem;

class PlaythroughTest : public nettest::ServiceTest {};

TEST_F(PlaythroughTest, TheScriptedVisitGoesThroughEveryPhaseAndStepToTheAlbum) {
  auto session = host::startSession({FETELUNE_SOURCE_DIR "/assets", root, true, 24, server.origin()});
  ASSERT_TRUE(session) << session.error();
  auto script = host::readScript(FETELUNE_SOURCE_DIR "/docs/screens/s3-playthrough.script");
  ASSERT_TRUE(script) << script.error();
  const fs::path out = FETELUNE_BINARY_DIR "/screens/s3";
  fs::create_directories(out);

  // The phases and, from the choice on, "phase/step" as first reached, in order.
  std::vector<std::string> visited;
  int decorated = 0;
  rt::Player& player = *session.value()->player;
  player.stage().addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) {
    auto* game = dynamic_cast<S3_Main*>(Sub::scene.get());
    if (!game || game->scene() != SubGameShell::SCENE_MAIN || !game->sub()) return;
    const std::string phase = game->getState(), step = game->getState(S3_Main::STEP_SLOT);
    const bool second = phase == S3_Main::PHASE_SELECT || phase == S3_Main::PHASE_DECO || phase == S3_Main::PHASE_PLACE;
    const std::string seen = second ? phase + "/" + step : phase;
    if (std::find(visited.begin(), visited.end(), seen) == visited.end()) visited.push_back(seen);
    if (phase == S3_Main::PHASE_DECO && game->getStateFrame() == 1) ++decorated;
  });

  auto run = host::replay(player, script.value(), host::framesToRun(std::nullopt, script.value()), out);
  ASSERT_TRUE(run) << run.error();
  for (const auto& file : run.value().screenshots) EXPECT_TRUE(fs::exists(file)) << file;

  EXPECT_EQ(visited, (std::vector<std::string>{"shape", "mold", "cool", "release", "select/none", "deco/none",
                                               "deco/penMenu", "deco/paint", "deco/decoMenu", "deco/firstMove",
                                               "deco/rot", "deco/move", "place/none", "place/move"}));
  EXPECT_EQ(decorated, 3) << "each chocolate";
  auto* game = dynamic_cast<S3_Main*>(Sub::scene.get());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->scene(), SubGameShell::SCENE_ALBUM);

  // The album wrote the finished picture into its folder.
  auto saved = rt::decodePNGFile(root / "library" / "delphira_images" / "0.png");
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(saved.value()->width(), 768);
  EXPECT_EQ(saved.value()->height(), 900);
  EXPECT_EQ(saved.value()->getPixel32(5, 5) >> 24, 0xFFu);
}

}  // namespace
}  // namespace s3test
