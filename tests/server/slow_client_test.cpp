// What slow, idle and greedy clients cannot do to the server: a request head has a deadline,
// idle connections hold no worker, one address holds a bounded number of connections, a
// refused body ends its connection, and a stop does not wait for idle clients.
#include <signal.h>

#include <fstream>
#include <memory>
#include <thread>

#include "raw_client.h"
#include "server_fixture.h"

namespace gallery::test {
namespace {

using namespace std::chrono_literals;

const char* kHandler = "/sp/app/platebook/PlatebookHandler.php";
const char* kFormType = "Content-Type: application/x-www-form-urlencoded\r\n";

std::string postHead(size_t length, const std::string& extra = "") {
  return std::string("POST ") + kHandler + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + kFormType + extra +
         "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

// The front is the same whatever the database, so these run on SQLite only.
using SlowClientTest = ServerTest;

TEST_P(SlowClientTest, FiveHundredSlowConnectionsLeaveHealthAndListsAnswering) {
  allowDescriptors(600);
  std::ofstream(dataDir() + "/static/large.txt") << std::string(256 << 10, 'x');
  struct Kind {
    const char* name;
    int count;
    std::string sends;
    int receiveBuffer;
  } kinds[] = {
      {"idle", 100, "", 0},
      {"half a head", 100, "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n", 0},
      {"a head and none of its body", 200, postHead(1 << 20), 0},  // more than there are workers
      {"asking for a large file and reading none of it", 100,
       "GET /static/large.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 4096},
  };
  // Ten other callers of 50 connections each.
  std::vector<std::unique_ptr<RawClient>> slow;
  for (auto& kind : kinds)
    for (int i = 0; i < kind.count; ++i) {
      std::string from = "127.0.0." + std::to_string(2 + slow.size() / 50);
      slow.push_back(std::make_unique<RawClient>(port(), from, kind.receiveBuffer));
      ASSERT_TRUE(slow.back()->connected()) << kind.name;
      ASSERT_TRUE(slow.back()->send(kind.sends)) << kind.name;
    }
  ASSERT_EQ(slow.size(), 500u);
  httplib::Client healthy("127.0.0.1", port());
  healthy.set_connection_timeout(15);
  healthy.set_read_timeout(15);
  auto health = healthy.Get("/healthz");
  ASSERT_TRUE(health) << httplib::to_string(health.error());
  EXPECT_EQ(health->body, "ok\n");
  auto list = healthy.Post(kHandler, httplib::Params{{"proc", "getinfo"}, {"sort", "new"}, {"app_id", "alvetta"}});
  ASSERT_TRUE(list) << httplib::to_string(list.error());
  EXPECT_EQ(json::parse(list->body)["result"], true);
}

TEST_P(SlowClientTest, AHeadOrSmallBodyTrickledInIsCutOff) {
  struct Case {
    const char* name;
    std::string start, drip;
  } cases[] = {
      {"head, a line at a time", "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n", "X-Slow: 1\r\n"},
      {"small body, a byte at a time", postHead(200) + "proc=getinfo", "&"},
  };
  // A drip a second for far longer than a head may take: the server must end it first, and
  // say why.
  auto trickle = [&](const Case& c, std::string& answer) {
    RawClient client(port());
    if (!client.send(c.start)) return;
    for (int drip = 0; drip < 30 && answer.empty() && !client.ended(); ++drip) {
      answer = client.readUntil("\r\n\r\n", 1s);
      if (answer.empty() && !client.send(c.drip)) break;
    }
    if (!answer.empty()) client.endedWithin(30s);
    if (!client.ended()) answer = "(still open)";
  };
  std::string answers[2];
  std::thread second([&] { trickle(cases[1], answers[1]); });
  trickle(cases[0], answers[0]);
  second.join();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(answers[i].rfind("HTTP/1.1 408", 0), 0u) << cases[i].name << ": " << answers[i];
}

TEST_P(SlowClientTest, ARefusedBodyIsNotReadOn) {
  RawClient client(port());
  ASSERT_TRUE(client.send(postHead(10'000'000'000)));
  std::string answer = client.readUntil("\r\n\r\n", 30s);
  EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
  // Sending on must fail long before the declared 10 GB: the server has stopped reading.
  std::string chunk(64 << 10, 'A');
  size_t sent = 0;
  while (sent < (256u << 20) && client.send(chunk)) sent += chunk.size();
  EXPECT_LT(sent, 256u << 20);
}

TEST_P(SlowClientTest, AStopDropsIdleConnectionsAndFinishesRequestsInProgress) {
  RawClient idle(port());
  ASSERT_TRUE(idle.send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
  std::string first = idle.readUntil("ok\n", 30s);
  auto at = first.find("Keep-Alive: timeout=");
  ASSERT_NE(at, std::string::npos) << first;
  auto keepAlive = std::chrono::seconds(std::atoi(first.c_str() + at + 20));

  // An upload in progress: the server has its head (it said "100 Continue") and half its body.
  std::string body = httplib::detail::params_to_query_str(
      {{"proc", "upload"}, {"app_id", "alvetta"}, {"image", sampleBase64()}, {"thumbnail", sampleBase64()}});
  RawClient busy(port());
  ASSERT_TRUE(busy.send(postHead(body.size(), "Expect: 100-continue\r\n")));
  ASSERT_NE(busy.readUntil("\r\n\r\n", 30s).find("100 Continue"), std::string::npos);
  ASSERT_TRUE(busy.send(body.substr(0, body.size() / 2)));

  ::kill(serverPid(), SIGTERM);
  // The idle connection is dropped at once, not when its advertised keep-alive time is up.
  EXPECT_TRUE(idle.endedWithin(keepAlive / 2));
  ASSERT_TRUE(busy.send(body.substr(body.size() / 2)));
  std::string answer = busy.readToEnd(30s);
  EXPECT_NE(answer.find("\"result\":true"), std::string::npos) << answer;
  EXPECT_TRUE(busy.ended());
  killServer(SIGTERM);  // reaps it
}

INSTANTIATE_TEST_SUITE_P(Db, SlowClientTest, ::testing::Values(Backend::Sqlite), backendName);

class AddressCapTest : public ServerTest {
 protected:
  std::vector<std::string> serverOptions() const override { return {"--list-cache-ms", "0", "--max-conns-per-addr", "4"}; }
};

TEST_P(AddressCapTest, OneAddressHoldsNoMoreConnectionsThanItsCap) {
  const std::string health = "GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  std::vector<std::unique_ptr<RawClient>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<RawClient>(port(), "127.0.0.2"));
    ASSERT_TRUE(held.back()->send(health));
    EXPECT_NE(held.back()->readUntil("ok\n", 30s).find("200 OK"), std::string::npos) << i;
  }
  RawClient fifth(port(), "127.0.0.2");
  std::string refused = fifth.readToEnd(30s);
  EXPECT_EQ(refused.rfind("HTTP/1.1 503", 0), 0u) << refused;
  EXPECT_TRUE(fifth.ended());
  EXPECT_EQ(get("/healthz")->status, 200);  // another address is not held back

  // A closed connection frees its place once the server has seen it close.
  held.pop_back();
  bool admitted = false;
  for (int attempt = 0; attempt < 1000 && !admitted; ++attempt) {
    RawClient again(port(), "127.0.0.2");
    admitted = again.send(health) && again.readUntil("ok\n", 30s).find("200 OK") != std::string::npos;
  }
  EXPECT_TRUE(admitted);
}

INSTANTIATE_TEST_SUITE_P(Db, AddressCapTest, ::testing::Values(Backend::Sqlite), backendName);

}  // namespace
}  // namespace gallery::test
