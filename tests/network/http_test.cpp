// The runtime's HTTP: encodings, what goes over the wire, and that every request ends exactly
// once, on the main thread, whatever the server does.
#include "runtime/http.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "runtime/timer.h"
#include "scripted_server.h"

namespace {

using nettest::Recorded;
using nettest::Reply;
using nettest::ScriptedServer;
using Outcome = rt::HttpResponse::Outcome;

// Each case pairs raw bytes with the exact escaped text. Escapes are upper-case hex made per byte,
// not per character, so the three bytes of 日 become %E6%97%A5. The case with a zero byte gives its
// length, 3, because a plain literal would end there and test just "a".
TEST(PercentEncode, KeepsOnlyUnreservedBytes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"azAZ09-._~", "azAZ09-._~"},
      {"a b", "a%20b"},
      {"&=+%?#/", "%26%3D%2B%25%3F%23%2F"},
      {"..", ".."},
      {"日本", "%E6%97%A5%E6%9C%AC"},
      {std::string("a\0b", 3), "a%00b"},
      {"\xff\n", "%FF%0A"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::percentEncode(c.in), c.out) << c.in;
}

// An empty value keeps its equals sign, and names are escaped like values: {"c&d", ""} gives
// c%26d=. The pairs go in as b, a, c&d, so sorting by name would show.
TEST(FormEncode, JoinsPairsInOrder) {
  EXPECT_EQ(rt::formEncode({}), "");
  EXPECT_EQ(rt::formEncode({{"b", "2"}, {"a", "x y"}, {"c&d", ""}}), "b=2&a=x%20y&c%26d=");
}

// The scheme matches in either letter case, and a port, a path or empty brackets do not make up
// for a missing host. A blank or a line end fails the whole address, whether it leads, trails or
// stands inside.
TEST(IsWebUrl, AcceptsOnlyHttpAndHttpsWithAHost) {
  struct Case {
    const char* url;
    bool web;
  } cases[] = {
      {"http://127.0.0.1:8642/sp/", true},
      {"https://example.org", true},
      {"HTTPS://example.org/a?b#c", true},
      {"http://[::1]:80/", true},
      {"http://user@host/", true},
      {"http://", false},
      {"http:///path", false},
      {"http://:80/", false},
      {"http://[]/", false},
      {"file:///etc/passwd", false},
      {"ftp://example.org/", false},
      {"javascript:alert(1)", false},
      {"example.org", false},
      {"", false},
      {" http://example.org", false},
      {"http://example.org/a b", false},
      {"http://example.org/\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::isWebUrl(c.url), c.web) << c.url;
}

// A client and a scripted server, made afresh for each test. Members are destroyed in reverse
// order, so the server, whose handler calls script, goes before script does.
class HttpTest : public ::testing::Test {
 protected:
  // The scheduler lives outside the fixture, so it is reset before a test starts its requests.
  void SetUp() override { rt::resetScheduler(); }

  // Starts a request through start() and waits for its one outcome.
  rt::HttpResponse run(const std::function<void(rt::HttpHandler)>& start) {
    // The count and the answer are on the heap and shared with the handler. If the wait below
    // gives up and the handler runs after run() has returned, it still writes to live memory and
    // not to a dead stack frame.
    auto calls = std::make_shared<int>(0);
    auto got = std::make_shared<std::optional<rt::HttpResponse>>();
    start([calls, got](rt::HttpResponse r) {
      ++*calls;
      *got = std::move(r);
    });
    EXPECT_EQ(*calls, 0) << "a handler must never run inside the call that started it";
    // Pumping is what lets the handler run. A request that ended twice would leave 2 in the count,
    // one that never ended 0.
    EXPECT_TRUE(nettest::pumpUntilIdle(http));
    EXPECT_EQ(*calls, 1);
    // With no answer the checks above have already failed; the default response lets the caller go
    // on without reading an empty optional.
    return got->value_or(rt::HttpResponse{});
  }
  // Refused and failed addresses go through run() too, so they are held to the same rule of one
  // late call.
  rt::HttpResponse get(const std::string& url) {
    return run([&](rt::HttpHandler h) { http.get(url, std::move(h)); });
  }

  rt::Http http;
  // The server looks script up on each request, so a test changes the answers by assigning to it,
  // without a new server.
  std::function<Reply(const Recorded&)> script = [](const Recorded&) { return Reply(200, "{}"); };
  ScriptedServer server{[this](const Recorded& r) { return script(r); }};
};

TEST_F(HttpTest, GetDeliversTheBytesAsSent) {
  // The length, 10, is given because the ninth byte is zero. A body cut at that byte, or with its
  // line ends changed, would not compare equal.
  std::string bytes("\x89PNG\r\n\x1a\n\0\xff", 10);
  script = [&](const Recorded&) { return Reply(200, bytes, "image/png"); };
  auto r = get(server.url("/media/a.png:orig"));
  EXPECT_EQ(r.outcome, Outcome::Ok);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, bytes);
  // An assertion that stops the test, because the lines below index the first request.
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].target, "/media/a.png:orig");
}

TEST_F(HttpTest, PostSendsTheFormInOrderAndAsksForAFreshAnswer) {
  auto r = run([&](rt::HttpHandler h) {
    http.postForm(server.url("/h"), {{"proc", "getinfo"}, {"name", "ケーキ & クリーム"}, {"n", "-1"}}, std::move(h));
  });
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.body, "{}");
  auto req = server.requests().at(0);
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.contentType, "application/x-www-form-urlencoded");
  // Blanks go as %20, not as a plus, and the ampersand inside the name as %26, so it cannot be
  // taken for the start of another field.
  EXPECT_EQ(req.body, "proc=getinfo&name=%E3%82%B1%E3%83%BC%E3%82%AD%20%26%20%E3%82%AF%E3%83%AA%E3%83%BC%E3%83%A0&n=-1");
  EXPECT_EQ(req.fieldNames(), (std::vector<std::string>{"proc", "name", "n"}));
  EXPECT_EQ(req.field("name"), "ケーキ & クリーム");
  // Stops the test when the header is missing, since the next line dereferences what find returns.
  ASSERT_TRUE(req.headers.count("Cache-Control"));
  EXPECT_EQ(req.headers.find("Cache-Control")->second, "no-cache");
}

TEST_F(HttpTest, CachedPostAndEmptyForm) {
  // The trailing true asks for a post that may be cached: no Cache-Control header goes out, while
  // the test above leaves the argument off and sees no-cache. The result is dropped, but run() has
  // checked that it came once.
  run([&](rt::HttpHandler h) { http.postForm(server.url("/h"), {}, std::move(h), true); });
  auto req = server.requests().at(0);
  EXPECT_EQ(req.body, "");
  EXPECT_TRUE(req.form.empty());
  EXPECT_FALSE(req.headers.count("Cache-Control"));
}

TEST_F(HttpTest, ServerFailuresEndInOneFailure) {
  // The second value is the stall limit. It ends the last case, whose reply is held under a name
  // that is not released here.
  http.setTimeouts(std::chrono::seconds(5), std::chrono::milliseconds(300));
  struct Case {
    const char* name;
    Reply reply;
    // The status that arrived, or 0 when none did. The truncated body shows why the status alone
    // does not tell success: it says 200, and the outcome is still Failed.
    long status;
  } cases[] = {
      {"error status", Reply(500, "oops", "text/plain"), 500},
      {"not found", Reply(404, "", "text/plain"), 404},
      {"truncated body", Reply(200, std::string(4000, 'x')).truncated(), 200},
      {"no answer in time", Reply().heldUntil("never"), 0},
  };
  for (const auto& c : cases) {
    script = [&](const Recorded&) { return c.reply; };
    auto r = get(server.url("/x"));
    EXPECT_EQ(r.outcome, Outcome::Failed) << c.name;
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
  }
}

TEST_F(HttpTest, DeadServerFails) {
  std::string url;
  {
    // The block ends the server before the request starts, which leaves a well-formed address with
    // nothing answering behind it.
    ScriptedServer gone([](const Recorded&) { return Reply(); });
    url = gone.url("/h");
  }
  auto r = run([&](rt::HttpHandler h) { http.postForm(url, {{"proc", "x"}}, std::move(h)); });
  EXPECT_EQ(r.outcome, Outcome::Failed);
  EXPECT_EQ(r.status, 0);
}

TEST_F(HttpTest, RefusesEverythingButHttpWithoutSendingIt) {
  // The ftp address names the running server's own port, so its refusal cannot come from a lack of
  // a listener there.
  std::vector<std::string> urls = {"file:///etc/passwd", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/",
                                   "javascript:alert(1)", ""};
  for (const auto& url : urls) {
    auto r = get(url);
    EXPECT_EQ(r.outcome, Outcome::Refused) << url;
    EXPECT_TRUE(r.body.empty()) << url;
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

// Off, not one byte goes out, whatever kind of request, and each still ends once; on again, the
// same requests go.
TEST_F(HttpTest, WhileNotSendingEveryRequestIsRefusedUnsent) {
  // The process id in the name keeps test runs side by side from sharing the file.
  auto file = std::filesystem::temp_directory_path() / ("fetelune_http_off_" + std::to_string(::getpid()) + ".png");
  std::ofstream(file, std::ios::binary) << "picture";
  // Each entry only describes how to start a request. The same three are started twice, first with
  // sending off and then with it on, so the switch is the sole difference.
  const std::vector<std::pair<const char*, std::function<void(rt::HttpHandler)>>> kinds = {
      {"get", [&](rt::HttpHandler h) { http.get(server.url("/sp/ad_system/link.php?os=and"), std::move(h)); }},
      {"post", [&](rt::HttpHandler h) { http.postForm(server.url("/h"), {{"proc", "getcontest"}}, std::move(h)); }},
      {"upload", [&](rt::HttpHandler h) { http.upload(server.url("/up"), file, "file", {}, std::move(h)); }},
  };
  http.setSending(false);
  for (const auto& [name, start] : kinds) {
    auto r = run(start);
    EXPECT_EQ(r.outcome, Outcome::Refused) << name;
    EXPECT_NE(r.error.find(rt::Http::NOT_SENDING), std::string::npos) << name << ": " << r.error;
  }
  EXPECT_EQ(server.requestCount(), 0u);
  http.setSending(true);
  for (const auto& [name, start] : kinds) EXPECT_TRUE(run(start).ok()) << name;
  // A refused request is not kept and sent later: after three refusals and three sends the server
  // must have seen three requests, not six.
  EXPECT_EQ(server.requestCount(), kinds.size());
  std::filesystem::remove(file);
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToHttp) {
  script = [&](const Recorded& req) {
    if (req.path == "/to-file") return Reply(302, "").header("Location", "file:///etc/passwd");
    if (req.path == "/to-page") return Reply(302, "").header("Location", server.url("/page"));
    return Reply(200, "page", "text/plain");
  };
  auto followed = get(server.url("/to-page"));
  EXPECT_TRUE(followed.ok());
  EXPECT_EQ(followed.body, "page");
  // Failed and not Refused: the first address was fine and its request went out, and it is the
  // redirect's target that was turned down.
  auto refused = get(server.url("/to-file"));
  EXPECT_EQ(refused.outcome, Outcome::Failed);
  // Looks for text typical of that file, in case the redirect was followed and its contents came
  // back as a body.
  EXPECT_EQ(refused.body.find("root:"), std::string::npos);
}

TEST_F(HttpTest, CompletionsArriveInTheOrderTheyFinish) {
  script = [](const Recorded& req) {
    return req.path == "/first" ? Reply(200, "first").heldUntil("first")
                                : Reply(200, "second");
  };
  std::vector<std::string> order;
  http.get(server.url("/first"), [&](rt::HttpResponse r) { order.push_back(r.body); });
  http.get(server.url("/second"), [&](rt::HttpResponse r) { order.push_back(r.body); });
  // The first answer is let go only after the second has been handed over, so the expected order
  // does not hang on timing.
  ASSERT_TRUE(nettest::pumpUntil([&] { return order.size() == 1; }, http));
  server.release("first");
  ASSERT_TRUE(nettest::pumpUntilIdle(http));
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(HttpTest, UploadSendsFieldsAndTheFile) {
  auto dir = std::filesystem::temp_directory_path() / ("fetelune_http_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The length is given because of the zero byte in the middle; an upload that treats the file as
  // text would stop after "pic".
  std::string bytes("pic\0ture", 8);
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before the upload reads it.
  std::ofstream(dir / "7.png", std::ios::binary) << bytes;
  auto r = run([&](rt::HttpHandler h) {
    http.upload(server.url("/up"), dir / "7.png", "file", {{"proc", "upload"}, {"app_id", "alvetta"}}, std::move(h));
  });
  EXPECT_TRUE(r.ok());
  auto req = server.requests().at(0);
  EXPECT_EQ(req.method, "POST");
  // Compares the start alone, since a boundary that differs between requests follows it.
  EXPECT_EQ(req.contentType.rfind("multipart/form-data", 0), 0u);
  ASSERT_EQ(req.parts.count("file"), 1u);
  EXPECT_EQ(req.parts.find("file")->second.content, bytes);
  EXPECT_EQ(req.parts.find("file")->second.filename, "7.png");
  EXPECT_EQ(req.parts.find("proc")->second.content, "upload");
  EXPECT_EQ(req.parts.find("app_id")->second.content, "alvetta");

  // A missing file is Failed, not Refused, and the count below stays at 1 because no request is
  // made for it.
  auto missing = run([&](rt::HttpHandler h) { http.upload(server.url("/up"), dir / "none.png", "file", {}, std::move(h)); });
  EXPECT_EQ(missing.outcome, Outcome::Failed);
  EXPECT_EQ(server.requestCount(), 1u);
  std::filesystem::remove_all(dir);
}

TEST_F(HttpTest, LockstepHandsAnswersOverAtSettleInTheOrderTheyWereSent) {
  // Each answer is held under its own path, so the three can be released one by one; substr(1)
  // drops the slash, and "/first" answers "first".
  script = [](const Recorded& req) { return Reply(200, req.path.substr(1)).heldUntil(req.path); };
  std::vector<std::string> order;
  http.setLockstep(true);
  for (const char* path : {"/first", "/second", "/third"})
    http.get(server.url(path), [&](rt::HttpResponse r) { order.push_back(r.body); });
  // All three must be at the server before the releases, or the finishing order would not be the
  // reverse of the sending order.
  ASSERT_TRUE(server.waitForRequests(3));
  // Finished last to first on the wire; each is held until settle.
  for (const char* path : {"/third", "/second", "/first"}) server.release(path);
  rt::runDue();
  EXPECT_TRUE(order.empty()) << "nothing reaches the app before the run settles";
  // Thirty seconds is a ceiling, far more than three released answers need. At its deadline settle
  // ends what is still running, which the next test covers.
  http.settle(std::chrono::steady_clock::now() + std::chrono::seconds(30));
  EXPECT_TRUE(order.empty()) << "settle queues the answers; they run between frames";
  rt::runDue();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(http.inFlight(), 0);
}

TEST_F(HttpTest, LockstepEndsWhatIsStillRunningAtTheDeadlineAsTimedOut) {
  script = [](const Recorded& req) {
    return req.path == "/never" ? Reply(200, "late").heldUntil("never") : Reply(200, "quick");
  };
  std::vector<rt::HttpResponse> got;
  http.setLockstep(true);
  http.get(server.url("/never"), [&](rt::HttpResponse r) { got.push_back(std::move(r)); });
  http.get("file:///etc/passwd", [&](rt::HttpResponse r) { got.push_back(std::move(r)); });
  // The 50 ms run out while "/never" is still held, so settle has to end that request itself.
  http.settle(std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
  rt::runDue();
  ASSERT_EQ(got.size(), 2u);
  // The refusal needed no server and was settled long before, yet it comes second: the order of
  // starting decides, not the order of ending.
  EXPECT_EQ(got[0].outcome, Outcome::Failed);
  EXPECT_EQ(got[0].status, 0);
  EXPECT_NE(got[0].error.find("no answer"), std::string::npos) << got[0].error;
  EXPECT_EQ(got[1].outcome, Outcome::Refused);

  // Turning lockstep off hands over what finished meanwhile without a settle.
  http.get(server.url("/quick"), [&](rt::HttpResponse r) { got.push_back(std::move(r)); });
  http.setLockstep(false);
  ASSERT_TRUE(nettest::pumpUntilIdle(http));
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2].body, "quick");
}

TEST_F(HttpTest, AnswersPastTheirLimitFailWithoutBeingKept) {
  // The two limits are apart: one for answers to posted forms, one for plain gets. Each is
  // inclusive, so a body of exactly that size passes and one byte more fails.
  const std::size_t form = rt::Http::FORM_ANSWER_LIMIT, picture = rt::Http::GET_ANSWER_LIMIT;
  struct Case {
    const char* name;
    bool post;
    std::size_t size;
    bool chunked;  // no length announced: the limit bites while the answer arrives
    bool ok;
  } cases[] = {
      {"form answer at its limit", true, form, false, true},
      {"form answer past it", true, form + 1, false, false},
      {"form answer past it, unannounced", true, form + 1, true, false},
      {"picture at its limit", false, picture, false, true},
      {"picture past it, unannounced", false, picture + 1, true, false},
  };
  for (const auto& c : cases) {
    httplib::Server big;
    // One request per connection, so that stopping the server does not wait for an idle one.
    big.set_keep_alive_max_count(1);
    auto serve = [&](const httplib::Request&, httplib::Response& res) {
      if (!c.chunked) return res.set_content(std::string(c.size, 'x'), "text/plain");
      // Sends up to 65536 bytes a call and the remainder in the last one. The count lives in the
      // closure, which is why it is mutable; once it reaches the size, the next call ends the
      // answer.
      res.set_chunked_content_provider("text/plain", [&c, sent = std::size_t(0)](size_t, httplib::DataSink& sink) mutable {
        if (sent >= c.size) return sink.done(), true;
        std::size_t n = std::min<std::size_t>(1 << 16, c.size - sent);
        sent += n;
        return sink.write(std::string(n, 'x').data(), n);
      });
    };
    big.Get("/a", serve);
    big.Post("/a", serve);
    // Binding here and not on the thread gives the port before the address is built from it.
    int port = big.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { big.listen_after_bind(); });
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/a";
    auto r = c.post ? run([&](rt::HttpHandler h) { http.postForm(url, {{"proc", "getinfo"}}, std::move(h)); })
                    : get(url);
    big.stop();
    thread.join();
    EXPECT_EQ(r.ok(), c.ok) << c.name << ": " << r.error;
    // A failed answer must hand over nothing, not the part that came in before the limit.
    EXPECT_EQ(r.body.size(), c.ok ? c.size : 0u) << c.name;
    if (!c.ok) {
      EXPECT_NE(r.error.find("larger than"), std::string::npos) << c.name << ": " << r.error;
    }
  }
}

TEST_F(HttpTest, ACancelledRequestEndsOnceAsFailedAndLeavesOthersAlone) {
  script = [](const Recorded& req) { return Reply(200, req.path.substr(1)).heldUntil(req.path); };
  std::vector<rt::HttpResponse> hung, other;
  auto id = http.postForm(server.url("/hung"), {{"proc", "upload"}}, [&](rt::HttpResponse r) { hung.push_back(r); });
  http.get(server.url("/other"), [&](rt::HttpResponse r) { other.push_back(r); });
  // Both requests must have reached the server, so that the cancel hits one that is under way.
  ASSERT_TRUE(server.waitForRequests(2));
  http.cancel(id);
  ASSERT_TRUE(nettest::pumpUntil([&] { return !hung.empty(); }, http));
  EXPECT_EQ(hung[0].outcome, Outcome::Failed);
  EXPECT_EQ(hung[0].error, "cancelled");
  EXPECT_TRUE(other.empty()) << "only the cancelled request ends";
  server.release("/other");
  ASSERT_TRUE(nettest::pumpUntilIdle(http));
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].body, "other");
  // Cancelling what has ended, or again, changes nothing.
  http.cancel(id);
  // Lets the server answer the cancelled request after all. A late answer that was still delivered
  // would make hung two long.
  server.release("/hung");
  ASSERT_TRUE(nettest::pumpUntilIdle(http));
  EXPECT_EQ(hung.size(), 1u);
}

// A server that sends its answer a byte at a time, with a pause before each.
class DribblingServer {
 public:
  // The provider is called once per byte and once more to finish, with the count kept in its
  // closure. The port is bound before the thread starts, so url() is valid as soon as the
  // constructor returns.
  DribblingServer(int bytes, std::chrono::milliseconds pause) {
    server_.Get("/slow", [bytes, pause](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [bytes, pause, sent = 0](size_t, httplib::DataSink& sink) mutable {
        if (sent == bytes) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(pause);
        ++sent;
        return sink.write("x", 1);
      });
    });
    server_.set_keep_alive_max_count(1);  // its stop need not wait out an idle connection
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // Stopping makes the listening call return, and the join waits for it. Destroying a thread that
  // is still joinable would end the program.
  ~DribblingServer() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/slow"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpTest, AnAnswerThatKeepsMovingOutlastsTheStallLimit) {
  // 40 pauses of 25 ms: a whole second, four times the stall limit, and never a stall.
  http.setTimeouts(std::chrono::seconds(5), std::chrono::milliseconds(250));
  // Each gap is a tenth of the limit, so the request passes only if the limit starts anew with the
  // bytes that arrive. Counted from the start, it would cut the answer at 250 ms, about ten bytes
  // in.
  DribblingServer slow(40, std::chrono::milliseconds(25));
  auto r = get(slow.url());
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.body, std::string(40, 'x'));
}

// No fixture here, because its client would live until the end of the test. Server and flag stand
// outside the inner block, so both outlive the client.
TEST(HttpLifetime, TransfersOfADestroyedClientNeverReport) {
  rt::resetScheduler();
  ScriptedServer server([](const Recorded&) { return Reply(200, "late").heldUntil("go"); });
  bool called = false;
  {
    rt::Http http;
    http.get(server.url("/slow"), [&](rt::HttpResponse) { called = true; });
    // Makes sure the client is destroyed with its request under way and not before it was sent.
    ASSERT_TRUE(server.waitForRequests(1));
  }
  server.release("go");
  // Runs whatever the destroyed client might have left in the queue, so that a late call would
  // show in the flag.
  rt::runDue();
  EXPECT_FALSE(called);
}

}  // namespace
