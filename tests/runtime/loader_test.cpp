// Loader: pictures from files and from a loopback web server arrive between frames, never
// inside load(); failures arrive as ioError with why; a forgotten load never reports.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "runtime/loader.h"
#include "runtime/png.h"
#include "runtime/timer.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// What a loader reported, in order: "complete" or "ioError: <text>".
struct Reports {
  // One entry per event, in the order of arrival, so a test can check the count as well as the
  // text.
  std::vector<std::string> seen;
  // The listeners keep a pointer to this object, so it has to stay alive for as long as the loader
  // may still report.
  void listen(Loader& loader) {
    loader.addEventListener(events::COMPLETE, [this](Event&) { seen.push_back("complete"); });
    loader.addEventListener(events::IO_ERROR, [this](Event& e) {
      seen.push_back(std::string("ioError: ") + e.as<IOErrorEvent>()->text);
    });
  }
};

// Each test starts with three files: a good picture, plain text under a .png name, and a picture
// cut short. Reports come out only when a test calls deliverLoads().
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetScheduler();
    // One folder a process: ctest runs these tests side by side, and a file rewritten by one
    // while another reads it would be a torn picture.
    dir_ = fs::path(FETELUNE_BINARY_DIR) / ("loader_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // Half-transparent ground with an opaque green square over x and y 5 to 14, so a decoded copy
    // shows whether both colour and alpha survived.
    picture_ = std::make_shared<BitmapData>(30, 20, true, 0x808A3E21u);
    picture_->fillRect({5, 5, 10, 10}, 0xFF00FF00u);
    png_ = encodePNG(*picture_).value();
    write("picture.png", png_);
    write("notes.png", "not a picture");
    // Half the bytes still begin with the PNG signature, so decoding gets past that check and
    // fails as truncated, unlike notes.png.
    write("cut.png", png_.substr(0, png_.size() / 2));
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream closes at the end of its statement, so the bytes are on disk before the
  // path is returned.
  std::string write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  // Only builds the path; the file need not exist, which the missing.png case relies on.
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
  BitmapDataPtr picture_;
  std::string png_;
};

TEST_F(LoaderTest, AFileArrivesBetweenFramesAndIsShown) {
  for (std::string prefix : {"", "file://"}) {
    SCOPED_TRACE(prefix);
    Loader loader;
    Reports reports;
    reports.listen(loader);
    loader.load(prefix + file("picture.png"));
    EXPECT_TRUE(loader.loading());
    EXPECT_TRUE(reports.seen.empty());  // never inside load()
    deliverLoads();
    EXPECT_EQ(reports.seen, std::vector<std::string>{"complete"});
    EXPECT_FALSE(loader.loading());
    ASSERT_EQ(loader.numChildren(), 1);
    ASSERT_TRUE(loader.bitmapData());
    EXPECT_EQ(loader.getChildAt(0), loader.content());
    EXPECT_EQ(loader.width(), 30);
    // Compared with what picture_ reads back, not with the fill colour, because premultiplied
    // storage can round colours at partial alpha.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) ASSERT_EQ(loader.bitmapData()->getPixel32(x, y), picture_->getPixel32(x, y));
  }
}

TEST_F(LoaderTest, FailuresReportWhyAndShowNothing) {
  struct Case {
    std::string name, url, why;
  } cases[] = {
      {"missing", file("missing.png"), "cannot open"},
      {"not an image", file("notes.png"), "not a PNG file"},
      {"truncated", file("cut.png"), "truncated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loader loader;
    Reports reports;
    reports.listen(loader);
    loader.load(c.url);
    deliverLoads();
    // Must stop here on a wrong count, since the next lines index seen[0].
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_TRUE(reports.seen[0].starts_with("ioError: Loader: ")) << reports.seen[0];
    EXPECT_NE(reports.seen[0].find(c.why), std::string::npos) << reports.seen[0];
    EXPECT_EQ(loader.numChildren(), 0);
    EXPECT_EQ(loader.bitmapData(), nullptr);
  }
}

TEST_F(LoaderTest, AForgottenLoadNeverReports) {
  Reports reports;
  {
    // Declared inside the block while reports is outside, so the listeners' target outlives the
    // loader.
    Loader loader;
    reports.listen(loader);
    // Left to finish, this load would report an ioError; the lone "complete" below shows that it
    // was dropped.
    loader.load(file("notes.png"));
    loader.load(file("picture.png"));  // replaces the first
    deliverLoads();
    EXPECT_EQ(reports.seen, std::vector<std::string>{"complete"});

    loader.load(file("picture.png"));  // takes the shown picture away at once
    EXPECT_EQ(loader.numChildren(), 0);
    loader.unload();
    deliverLoads();
    // Still the one entry from before: neither the replaced picture nor the unloaded one added a
    // report.
    EXPECT_EQ(reports.seen.size(), 1u);
    EXPECT_EQ(loader.numChildren(), 0);

    loader.load(file("picture.png"));
  }  // the loader goes while its load runs
  deliverLoads();
  EXPECT_EQ(reports.seen.size(), 1u);
}

TEST_F(LoaderTest, AListenerMayDropTheLoader) {
  auto loader = std::make_shared<Loader>();
  // Drops the test's only reference while the loader is still dispatching its own event.
  loader->addEventListener(events::COMPLETE, [&loader](Event&) { loader.reset(); });
  loader->load(file("picture.png"));
  deliverLoads();
  EXPECT_EQ(loader, nullptr);
}

TEST_F(LoaderTest, PicturesComeFromAWebServer) {
  httplib::Server server;
  server.Get("/media/pic.png", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(png_, "image/png");
  });
  // Answers normally but with HTML, so the failure must come from the bytes, not from the status
  // or the .png name.
  server.Get("/media/page.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html>no picture here</html>", "text/html");
  });
  server.set_keep_alive_max_count(1);  // stopping need not wait out idle connections
  // The system picks a free port, and binding before the thread starts makes the number known for
  // the URLs.
  int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();  // stop() reaches only a running server
  std::string base = "http://127.0.0.1:" + std::to_string(port) + "/media/";

  struct Case {
    std::string path, report;
  } cases[] = {
      {"pic.png", "complete"},
      {"page.png", "not a PNG file"},
      {"gone.png", "404"},
  };
  // No handler is registered for gone.png, so the server itself answers 404.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Loader loader;
    Reports reports;
    reports.listen(loader);
    loader.load(base + c.path);
    deliverLoads();
    ASSERT_EQ(reports.seen.size(), 1u);
    EXPECT_NE(reports.seen[0].find(c.report), std::string::npos) << reports.seen[0];
    if (c.report == "complete") {
      ASSERT_TRUE(loader.bitmapData());
      // Pixel (6, 6) is inside the green square, where full alpha keeps the colour exact.
      EXPECT_EQ(loader.bitmapData()->getPixel32(6, 6), 0xFF00FF00u);
    }
  }
  // Has to come before join(): the thread stays in listen_after_bind() until the server is
  // stopped.
  server.stop();
  serving.join();
}

}  // namespace
}  // namespace rt
