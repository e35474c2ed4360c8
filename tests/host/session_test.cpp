// A session on the committed library starts the app: the root clip goes on the stage and makes
// the application on its 2nd frame. A broken library, a library without the root clip or a bad
// server address stop the start with a message that says which.
#include "host/session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "app/AppMain.h"
#include "app/RootClip.h"
#include "framework/CButton.h"
#include "framework/CParticle.h"
#include "host/input_script.h"
#include "host/script_replay.h"
#include "network/Settings.h"
#include "runtime/storage.h"
#include "service/Cracker.h"
#include "temp_dir.h"
#include "utils/Interpolation.h"

namespace host {
namespace {

TEST(Session, TheCommittedLibraryStartsTheAppOnTheRootsSecondFrame) {
  testing::TempDir storage;
  auto started = startSession({.assets = FETELUNE_SOURCE_DIR "/assets", .storage = storage.path(), .seed = 7});
  ASSERT_TRUE(started) << started.error();
  rt::Player& player = *started.value()->player;
  auto root = std::dynamic_pointer_cast<RootClip>(player.stage().getChildAt(0));
  ASSERT_TRUE(root);
  EXPECT_EQ(root->projection().fieldOfView, 55);
  EXPECT_EQ(root->projection().projectionCenter, (rt::Point{512, 384}));
  EXPECT_EQ(AppMain::ins(), nullptr);
  player.tick();
  player.tick();
  ASSERT_NE(AppMain::ins(), nullptr);
  EXPECT_EQ(root->currentFrame(), 2);
  EXPECT_FALSE(root->isPlaying());
  player.tick();
  EXPECT_EQ(AppMain::ins()->scene(), AppMain::SCENE_TITLE);
  started.value().reset();
  EXPECT_EQ(AppMain::ins(), nullptr);  // a session ends its app
}

TEST(Session, TheStartRemovesTemporaryFilesThatEarlierRunsLeft) {
  testing::TempDir storage;
  const std::filesystem::path leftover = storage.path() / "library/.alvetta_net.json.tmp-2-314";
  const std::filesystem::path record = storage.path() / "library/alvetta_net.json";
  std::filesystem::create_directories(leftover.parent_path());
  std::ofstream(leftover) << "torn";
  std::ofstream(record) << "{}";
  auto started = startSession({.assets = FETELUNE_SOURCE_DIR "/assets", .storage = storage.path(), .seed = 7});
  ASSERT_TRUE(started) << started.error();
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_TRUE(std::filesystem::exists(record));
}

// What a session set up is its own: the next one, given no storage root and no server, takes the
// defaults, not what the one before it used.
TEST(Session, ANextSessionTakesNothingOfTheOneBefore) {
  testing::TempDir storage, dataHome;
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string kept = before ? before : "";
  ::setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
  {
    auto first = startSession(
        {.assets = FETELUNE_SOURCE_DIR "/assets", .storage = storage.path(), .seed = 7, .server = "http://127.0.0.1:9999"});
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(rt::Storage::current().root(), storage.path());
    EXPECT_EQ(Settings::origin(), "http://127.0.0.1:9999");
  }
  auto second = startSession({.assets = FETELUNE_SOURCE_DIR "/assets", .seed = 7});
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(rt::Storage::current().root(), dataHome.path() / "fetelune");
  EXPECT_EQ(Settings::origin(), Settings::DEFAULT_ORIGIN);
  second.value().reset();
  if (before) {
    ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

// A session ended in the middle of a game leaves no button, emitter, tween, cracker piece or
// stage of its own behind: the next one finds the registries empty and puts its own stage in them.
TEST(Session, ASessionEndedMidGameLeavesNothingOfItsOwnInTheRegistries) {
  struct Case {
    const char* script;
    int frames;
    const char* underWay;
    std::function<bool()> seen;
  };
  const Case cases[] = {
      {"s3-playthrough.script", 608, "the chocolates glide to the choice", [] { return !Interpolation::list().empty(); }},
      {"s1-playthrough.script", 780, "the crackers' pieces fly", [] { return !Cracker::stars().empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    testing::TempDir storage, out;
    {
      auto first = startSession({.assets = FETELUNE_SOURCE_DIR "/assets", .storage = storage.path(), .seed = 7});
      ASSERT_TRUE(first) << first.error();
      auto script = readScript(std::string(FETELUNE_SOURCE_DIR "/docs/screens/") + c.script);
      ASSERT_TRUE(script) << script.error();
      std::erase_if(script.value(), [](const ScriptCommand& s) { return s.action == ScriptCommand::Action::Shot; });
      ASSERT_TRUE(replay(*first.value()->player, script.value(), c.frames, out.path()));
      ASSERT_FALSE(CButton::list().empty());
      ASSERT_FALSE(CParticle::emitters().empty());
      ASSERT_TRUE(c.seen()) << c.underWay;
    }
    EXPECT_TRUE(CButton::list().empty());
    EXPECT_EQ(CButton::appStage(), nullptr);
    EXPECT_TRUE(CParticle::emitters().empty());
    EXPECT_EQ(CParticle::stage(), nullptr);
    EXPECT_TRUE(Interpolation::list().empty());
    EXPECT_TRUE(Cracker::stars().empty());

    auto second = startSession({.assets = FETELUNE_SOURCE_DIR "/assets", .storage = storage.path(), .seed = 7});
    ASSERT_TRUE(second) << second.error();
    rt::Player& player = *second.value()->player;
    player.tick();
    player.tick();
    ASSERT_NE(AppMain::ins(), nullptr);
    EXPECT_EQ(CButton::appStage(), &player.stage());
    EXPECT_EQ(CParticle::stage(), &player.stage());
  }
}

TEST(Session, WhatStopsTheStartIsSaid) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "bad.clips") << "clip AppRoot frames=two\nend\n";
  auto broken = startSession({.assets = dir.path()});
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error().find("bad.clips"), std::string::npos) << broken.error();

  std::ofstream(dir.path() / "bad.clips") << "clip Other frames=1\nend\n";
  auto rootless = startSession({.assets = dir.path()});
  ASSERT_FALSE(rootless);
  EXPECT_EQ(rootless.error(), "the library has no clip AppRoot");

  auto serverless = startSession({.assets = FETELUNE_SOURCE_DIR "/assets", .server = "ftp://x"});
  ASSERT_FALSE(serverless);
  EXPECT_NE(serverless.error().find("ftp://x"), std::string::npos) << serverless.error();
  EXPECT_EQ(Settings::origin(), Settings::DEFAULT_ORIGIN);
}

}  // namespace
}  // namespace host
