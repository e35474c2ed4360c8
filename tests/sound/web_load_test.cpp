// Sounds loaded from http addresses, from a real server on loopback: the bytes arrive between
// frames, decode, and a failed transfer is an "ioError" that leaves a LoadAssets call waiting.
#include <httplib.h>

#include <chrono>
#include <thread>

#include "core/SoundManager.h"
#include "runtime/http.h"
#include "sound_fixture.h"

namespace {

using soundtest::wav;

class WebLoad : public soundtest::SoundTest {
 protected:
  WebLoad() {
    server_.Get("/tune.wav", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(wav(750), "audio/wav");
    });
    server_.Get("/junk.ogg", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("no sound here", "audio/ogg");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~WebLoad() override {
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Frames go on until every transfer has been handed over and its handler has run.
  void untilTransfersEnd() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (rt::Http::shared().inFlight() > 0 && rt::Http::shared().waitForCompletion(deadline)) frames(1);
    frames(1);
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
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
