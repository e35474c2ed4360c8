// A session on the committed library starts the app: the root clip goes on the stage and makes
// the application on its 2nd frame. A broken library, a library without the root clip or a bad
// server address stop the start with a message that says which.
#include "host/session.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/AppMain.h"
#include "app/RootClip.h"
#include "network/Settings.h"
#include "temp_dir.h"

namespace host {
namespace {

TEST(Session, TheCommittedLibraryStartsTheAppOnTheRootsSecondFrame) {
  testing::TempDir storage;
  auto started = startSession({FETELUNE_SOURCE_DIR "/assets", storage.path(), true, 7, ""});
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
  auto started = startSession({FETELUNE_SOURCE_DIR "/assets", storage.path(), true, 7, ""});
  ASSERT_TRUE(started) << started.error();
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_TRUE(std::filesystem::exists(record));
}

TEST(Session, WhatStopsTheStartIsSaid) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "bad.clips") << "clip AppRoot frames=two\nend\n";
  auto broken = startSession({dir.path(), "", true, std::nullopt, ""});
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error().find("bad.clips"), std::string::npos) << broken.error();

  std::ofstream(dir.path() / "bad.clips") << "clip Other frames=1\nend\n";
  auto rootless = startSession({dir.path(), "", true, std::nullopt, ""});
  ASSERT_FALSE(rootless);
  EXPECT_EQ(rootless.error(), "the library has no clip AppRoot");

  auto serverless = startSession({FETELUNE_SOURCE_DIR "/assets", "", true, std::nullopt, "ftp://x"});
  ASSERT_FALSE(serverless);
  EXPECT_NE(serverless.error().find("ftp://x"), std::string::npos) << serverless.error();
  EXPECT_EQ(Settings::origin(), Settings::DEFAULT_ORIGIN);
}

}  // namespace
}  // namespace host
