// Headless runs against a live fetelune-server repeat byte for byte: the server's answers reach
// the app at frames fixed by the run, not when the socket answers. The tour and the games'
// playthroughs are each played twice from their committed scripts, with fresh storage each time,
// by two processes and by two sessions in one process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "app/AppMain.h"
#include "host/input_script.h"
#include "host/script_replay.h"
#include "host/session.h"
#include "server_process.h"
#include "service_fixture.h"

namespace albumtest {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class LockstepRun : public nettest::ServiceTest {
 protected:
  LockstepRun() : server_(data_.path()) {
    EXPECT_EQ(gallery::testkit::runAdmin(data_.path(), "", {"seed-demo"}), 0);
  }
  std::string serverUrl() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
  static fs::path script(const std::string& name) { return fs::path(FETELUNE_SOURCE_DIR "/docs/screens") / name; }

  // A run of the fetelune executable, with fresh storage: its screenshots by file name.
  std::map<std::string, std::string> runHeadless(const std::string& name) {
    gallery::testkit::TempDir storage, out;
    int status = gallery::testkit::runCommand({FETELUNE_BINARY_DIR "/src/host/fetelune", "--headless", "--script",
                                               script(name).string(), "--out", out.path(), "--storage", storage.path(),
                                               "--seed", "24", "--server", serverUrl()});
    EXPECT_EQ(status, 0);
    std::map<std::string, std::string> shots;
    for (const auto& file : fs::directory_iterator(out.path())) shots[file.path().filename().string()] = bytesOf(file);
    return shots;
  }

  // The same script played in this process, by a session of its own with fresh storage: its
  // screenshots by file name, and the shop in focus at the frame of each.
  struct InProcessRun {
    std::map<std::string, std::string> shots;
    std::map<std::string, int> shopAt;
  };
  InProcessRun runInProcess(const std::string& name) {
    gallery::testkit::TempDir storage, out;
    InProcessRun run;
    auto session = host::startSession(
        {.assets = FETELUNE_SOURCE_DIR "/assets", .storage = storage.path(), .seed = 24, .server = serverUrl()});
    auto commands = host::readScript(script(name));
    EXPECT_TRUE(session && commands);
    if (!session || !commands) return run;
    std::map<int, std::string> shotAt;
    for (const auto& c : commands.value())
      if (c.action == host::ScriptCommand::Action::Shot) shotAt[c.frame] = c.text;
    rt::Player& player = *session.value()->player;
    player.stage().addEventListener(rt::events::ENTER_FRAME, [&](rt::Event&) {
      if (auto it = shotAt.find(int(player.frameCount()) + 1); it != shotAt.end())
        run.shopAt[it->second] = AppMain::ins()->sub().subId;
    });
    EXPECT_TRUE(host::replay(player, commands.value(), host::framesToRun(std::nullopt, commands.value()), out.path()));
    for (const auto& file : fs::directory_iterator(out.path())) run.shots[file.path().filename().string()] = bytesOf(file);
    return run;
  }

 private:
  gallery::testkit::TempDir data_;
  gallery::testkit::ServerProcess server_;
};

class LockstepRunTest : public LockstepRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(LockstepRunTest, TwoRunsGiveTheSameScreenshots) {
  auto first = runHeadless(GetParam());
  auto second = runHeadless(GetParam());
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) EXPECT_TRUE(bytes == second[name]) << name << " differs";
}

// Nothing of a run outlives its session: a second run in the same process draws what the first did.
TEST_P(LockstepRunTest, TwoSessionsInOneProcessGiveTheSameScreenshots) {
  auto first = runInProcess(GetParam()).shots;
  auto second = runInProcess(GetParam()).shots;
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) EXPECT_TRUE(bytes == second[name]) << name << " differs";
}

TEST_F(LockstepRun, TheToursShopTitlesAreTakenInTheirOwnShops) {
  // The contest's answer moves the carousel to the contest's shop; the tour's taps find each shop.
  auto shops = runInProcess("tour.script").shopAt;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(shops["s" + std::to_string(k) + "-title.png"], k) << k;
}

// The games' playthroughs as well.
INSTANTIATE_TEST_SUITE_P(Scripts, LockstepRunTest,
                         ::testing::Values("tour.script", "s0-playthrough.script", "s1-playthrough.script",
                                           "s2-playthrough.script", "s3-playthrough.script"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace albumtest
