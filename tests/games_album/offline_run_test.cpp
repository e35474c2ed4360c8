// With online sharing off from the start, the committed scripts play through as the host plays
// them — the tour past every shop's title (house ads and contest bubbles included), by the
// executable with --offline; in sessions of this process with sharing off by default, the whole
// cupcake game to its picture in the album, and a visit to the album with the picture in large —
// and the server they are pointed at hears not one request.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/input_script.h"
#include "host/script_replay.h"
#include "host/session.h"
#include "server_process.h"
#include "service_fixture.h"

namespace albumtest {
namespace {

namespace fs = std::filesystem;

class OfflineRun : public nettest::ServiceTest {
 protected:
  // Plays a committed script in a session of its own on the storage folder given, sharing off.
  void play(const std::string& name, const fs::path& storage) {
    host::SessionConfig config{.assets = FETELUNE_SOURCE_DIR "/assets", .storage = storage, .seed = 24,
                               .server = server.origin(), .online = false, .pictures = root / "pictures"};
    auto session = host::startSession(config);
    ASSERT_TRUE(session) << session.error();
    auto script = host::readScript(fs::path(FETELUNE_SOURCE_DIR "/docs/screens") / name);
    ASSERT_TRUE(script) << script.error();
    const fs::path out = root / "shots" / name;
    fs::create_directories(out);
    auto run = host::replay(*session.value()->player, script.value(), host::framesToRun(std::nullopt, script.value()), out);
    ASSERT_TRUE(run) << name << ": " << run.error();
  }
};

TEST_F(OfflineRun, APlaythroughAndAnAlbumVisitSendNothing) {
  // The tour as the executable plays it, told so on its command line.
  const int status = gallery::testkit::runCommand(
      {FETELUNE_BINARY_DIR "/src/host/fetelune", "--headless", "--offline", "--script",
       FETELUNE_SOURCE_DIR "/docs/screens/tour.script", "--out", (root / "shots").string(), "--storage",
       (root / "tour").string(), "--server", server.origin(), "--pictures", (root / "pictures").string()});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(server.requestCount(), 0u) << "the tour";
  play("s0-playthrough.script", root / "cupcake");
  EXPECT_TRUE(fs::exists(root / "cupcake" / "library" / "alvetta_images" / "0.png")) << "the picture is in the album";
  play("album.script", root / "cupcake");
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_FALSE(fs::exists(root / "pictures")) << "and nothing was kept without a grown-up";
}

}  // namespace
}  // namespace albumtest
