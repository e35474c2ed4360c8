#pragma once
// A game's committed playthrough (docs/screens/<game>-playthrough.script) played headless as the
// host plays it, in lockstep with the test's own server: answers arrive at frames the run fixes.
// Its screenshots go to the build folder (screens/<game>), every one the script takes written; a
// watcher looks at every frame, finding the game through the application.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/AppMain.h"
#include "host/input_script.h"
#include "host/script_replay.h"
#include "host/session.h"
#include "service_fixture.h"

namespace subgametest {

// The running sub-game if it is a Game, else null.
template <class Game>
Game* running() {
  AppMain* app = AppMain::ins();
  return app ? dynamic_cast<Game*>(app->sub().scene.get()) : nullptr;
}

class PlaythroughTest : public nettest::ServiceTest {
 protected:
  // Plays the game's script to its end, with watch called at the start of every frame.
  void play(const std::string& game, const std::function<void()>& watch) {
    auto started = host::startSession(
        {.assets = FETELUNE_SOURCE_DIR "/assets", .storage = root, .seed = 24, .server = server.origin()});
    ASSERT_TRUE(started) << started.error();
    session = std::move(started.value());
    auto script = host::readScript(FETELUNE_SOURCE_DIR "/docs/screens/" + game + "-playthrough.script");
    ASSERT_TRUE(script) << script.error();
    screens = FETELUNE_BINARY_DIR "/screens/" + game;
    std::filesystem::create_directories(screens);
    rt::Player& player = *session->player;
    player.stage().addEventListener(rt::events::ENTER_FRAME, [watch](rt::Event&) { watch(); });
    auto run = host::replay(player, script.value(), host::framesToRun(std::nullopt, script.value()), screens);
    ASSERT_TRUE(run) << run.error();
    const auto shots = std::count_if(script.value().begin(), script.value().end(), [](const host::ScriptCommand& c) {
      return c.action == host::ScriptCommand::Action::Shot;
    });
    EXPECT_EQ(long(run.value().screenshots.size()), long(shots));
    for (const auto& file : run.value().screenshots) EXPECT_TRUE(std::filesystem::exists(file)) << file;
  }

  std::unique_ptr<host::Session> session;  // the app played, as the script left it
  std::filesystem::path screens;           // where its screenshots went
};

}  // namespace subgametest
