// A crash in the middle of many uploads loses no answered upload and leaves nothing half-written.
#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "media_store.h"
#include "png_check.h"
#include "server_fixture.h"
#include "store.h"

namespace gallery::test {
namespace {

using CrashTest = ServerTest;

TEST_P(CrashTest, SigkillDuringFiftyUploadersLosesNoAnsweredUpload) {
  constexpr int kUploaders = 50, kKillAfter = 150, kMaxEach = 40;
  std::mutex mu;
  std::condition_variable cv;
  std::vector<AnsweredUpload> answered;
  int finished = 0;
  const int serverPort = port();

  std::vector<std::thread> threads;
  for (int t = 0; t < kUploaders; ++t)
    threads.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", serverPort);
      c.set_read_timeout(30);
      for (int i = 0; i < kMaxEach; ++i) {
        int variant = (t + i) % 4;
        auto r = c.Post("/sp/app/platebook/PlatebookHandler.php",
                        httplib::Params{{"proc", "upload"}, {"app_id", "alvetta"}, {"user_id", "kid" + std::to_string(t)},
                                        {"image", sampleBase64(variant)}, {"thumbnail", sampleBase64(variant)}});
        if (!r) break;  // the server is gone
        json a = json::parse(r->body, nullptr, false);
        if (a.is_discarded() || a["result"] != true) continue;
        std::lock_guard lock(mu);
        answered.push_back({a["id"], a["media_id"], a["thumb_id"], variant});
        cv.notify_all();
      }
      std::lock_guard lock(mu);
      ++finished;
      cv.notify_all();
    });
  {
    std::unique_lock lock(mu);
    cv.wait(lock, [&] { return int(answered.size()) >= kKillAfter || finished == kUploaders; });
  }
  killServer(SIGKILL);
  for (auto& t : threads) t.join();
  ASSERT_GE(answered.size(), size_t(kKillAfter));
  ASSERT_LT(answered.size(), size_t(kUploaders * kMaxEach)) << "the kill came after every upload had finished";

  // Every answered upload is there after a restart, with both pictures intact.
  startServer();
  for (auto& a : answered) {
    for (auto& m : {a.mediaId, a.thumbId}) {
      auto r = get("/media/" + m + ".png");
      ASSERT_TRUE(r);
      ASSERT_EQ(r->status, 200) << "entry " << a.id;
      EXPECT_EQ(r->body, samplePng(a.variant)) << "entry " << a.id;
    }
  }
  // No row lacks its media, and no stored picture is half-written (temporaries may remain).
  Store store(dataDir(), db(), 1);
  MediaStore media(dataDir() + "/media");
  auto rows = store.allMedia();
  EXPECT_GE(rows.size(), answered.size());
  for (auto& [m, t] : rows) {
    EXPECT_TRUE(media.exists(m)) << m;
    EXPECT_TRUE(media.exists(t)) << t;
  }
  for (auto& f : std::filesystem::recursive_directory_iterator(dataDir() + "/media")) {
    if (!f.is_regular_file() || f.path().extension() != ".png") continue;
    auto bytes = readFile(f.path());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(checkPng(*bytes).ok) << f.path();
  }
  EXPECT_GT(uploadOk("alvetta"), 0);  // and the restarted server goes on taking uploads
}

FETELUNE_ON_BOTH_DATABASES(CrashTest);

}  // namespace
}  // namespace gallery::test
