// Memory the server keeps after large uploads: freed buffers must go back to the kernel
// instead of piling up in the allocator's per-thread arenas.
#include <atomic>
#include <thread>

#include "base64.h"
#include "demo_art.h"
#include "server_fixture.h"

namespace gallery::test {
namespace {

// Independent of the database: SQLite only.
using MemoryTest = ServerTest;

TEST_P(MemoryTest, LargeUploadsLeaveNoLastingMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator holds freed memory back on purpose";
#endif
  constexpr int kUploads = 100, kClients = 16;
  constexpr double kBoundMb = 150;
  std::string picture = base64Encode(drawNoise(800, 800, 7)), thumb = base64Encode(drawNoise(96, 96, 8));
  ASSERT_GT(picture.size(), 2u << 20);
  std::atomic<int> next{0}, failed{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&] {
      httplib::Client client("127.0.0.1", port());
      client.set_read_timeout(60);
      while (next++ < kUploads) {
        auto r = client.Post("/sp/app/platebook/PlatebookHandler.php",
                             httplib::Params{{"proc", "upload"}, {"app_id", "alvetta"}, {"user_id", "big"},
                                             {"image", picture}, {"thumbnail", thumb}});
        if (!r || json::parse(r->body, nullptr, false).value("result", false) != true) ++failed;
      }
    });
  for (auto& t : clients) t.join();
  EXPECT_EQ(failed.load(), 0);
  // The memory goes back once the last upload is answered; health checks pass the moments
  // until then (with a generous bound).
  auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (serverMemoryMb() >= kBoundMb && std::chrono::steady_clock::now() < bound) ASSERT_EQ(get("/healthz")->status, 200);
  EXPECT_LT(serverMemoryMb(), kBoundMb) << "peak " << serverMemoryMb("VmHWM") << " MB";
}

INSTANTIATE_TEST_SUITE_P(Db, MemoryTest, ::testing::Values(Backend::Sqlite), backendName);

}  // namespace
}  // namespace gallery::test
