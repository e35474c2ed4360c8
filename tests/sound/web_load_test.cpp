// Sounds loaded from http addresses, from a real server on loopback: the bytes arrive between
// frames, decode, and a failed transfer is an "ioError" that leaves a LoadAssets call waiting.
#include <chrono>

#include "core/SoundManager.h"
#include "runtime/http.h"
#include "scripted_server.h"
#include "sound_fixture.h"

namespace {

using soundtest::wav;

class WebLoad : public soundtest::SoundTest {
 protected:
  std::string url(const std::string& path) const { return server_.url(path); }
  // Frames go on until every transfer has been handed over and its handler has run.
  void untilTransfersEnd() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (rt::Http::shared().inFlight() > 0 && rt::Http::shared().waitForCompletion(deadline)) frames(1);
    frames(1);
  }

 private:
  nettest::ScriptedServer server_{[](const nettest::Recorded& r) {
    if (r.path == "/tune.wav") return nettest::Reply(200, wav(750), "audio/wav");
    if (r.path == "/junk.ogg") return nettest::Reply(200, "no sound here", "audio/ogg");
    return nettest::Reply(404, "", "text/plain");
  }};
};

TEST_F(WebLoad, BytesFromTheServerBecomeTheSound) {
  struct Case {
    std::string path;
    std::vector<std::string> events;
    double length;
  } cases[] = {
      {"/tune.wav", {"progress", "complete"}, 750},
      {"/junk.ogg", {"progress", "ioError"}, 0},
      {"/missing.ogg", {"ioError"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto s = rt::Sound::make();
    std::vector<std::string> events;
    for (const char* type : {rt::events::PROGRESS, rt::events::COMPLETE, rt::events::IO_ERROR})
      s->addEventListener(type, [&events, type](rt::Event&) { events.push_back(type); });
    s->load(url(c.path));
    EXPECT_TRUE(events.empty());
    untilTransfersEnd();
    EXPECT_EQ(events, c.events);
    EXPECT_DOUBLE_EQ(s->length(), c.length);
  }
  EXPECT_EQ(tracedCount("Sound: cannot load " + url("/missing.ogg")), 1);
}

TEST_F(WebLoad, LoadAssetsWaitsForEveryAddress) {
  SoundManager sm;
  int loaded = 0;
  sm.LoadAssets({{"tune", url("/tune.wav")}, {"file", file("a.wav", wav(100))}}, [&] { ++loaded; });
  untilTransfersEnd();
  EXPECT_EQ(loaded, 1);
  sm.PlaySE("tune");
  EXPECT_TRUE(sm.Get("tune")->isPlaying());

  sm.LoadAssets({{"gone", url("/missing.ogg")}}, [&] { ++loaded; });
  untilTransfersEnd();
  frames(24);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(sm.numLoading(), 1);
}

}  // namespace
