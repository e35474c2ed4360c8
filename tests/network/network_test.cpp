// Network: one event per request, with the form as sent and the answer or error text.
#include "network/Network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "runtime/timer.h"
#include "scripted_server.h"

namespace {

using nettest::Recorded;
using nettest::Reply;
using nettest::ScriptedServer;

// Keeps copies of both, since the callback gets them by reference and the tests look at them
// later.
struct Heard {
  std::string event;
  Network::Data data;
};

// The client is declared last and so is destroyed first: its callback writes to heard, which has
// to be there for as long as the client is.
class NetworkTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::resetScheduler(); }

  // Bound to the fixture and not to one client, so several clients can record into the same list.
  Network::Callback recorder() {
    return [this](const std::string& event, const Network::Data& data) { heard.push_back({event, data}); };
  }

  std::function<Reply(const Recorded&)> script = [](const Recorded&) { return Reply(200, R"({"result":true})"); };
  ScriptedServer server{[this](const Recorded& r) { return script(r); }};
  std::vector<Heard> heard;
  Network net{recorder()};
};

TEST_F(NetworkTest, PostSendsEachValueAsTextInOrder) {
  rt::Value fields = rt::Value::Map{{"proc", "getinfo"}, {"page", 0}, {"contest_id", -1}, {"flag", true},
                                    {"off", false}, {"user_name", "みるく 1"}};
  net.POST(server.url("/h"), fields);
  ASSERT_TRUE(nettest::pumpUntilIdle());
  auto req = server.requests().at(0);
  // Zero and false are sent as text and not dropped as empty, and the order is that of the map as
  // written.
  EXPECT_EQ(req.form, (std::vector<std::pair<std::string, std::string>>{
                          {"proc", "getinfo"}, {"page", "0"}, {"contest_id", "-1"}, {"flag", "true"},
                          {"off", "false"}, {"user_name", "みるく 1"}}));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].event, Network::EVENT_POST_COMPLETE);
  EXPECT_EQ(heard[0].data.text, R"({"result":true})");
  EXPECT_EQ(heard[0].data.url, server.url("/h"));
  // The event carries the fields as the caller gave them, so page is still the number 0 here,
  // although "0" went over the wire.
  EXPECT_EQ(heard[0].data.fields, fields);
}

// An empty map is still a request: it goes out with no body and ends in its one event.
TEST_F(NetworkTest, EmptyFieldMapSendsAnEmptyBody) {
  net.POST(server.url("/h"), rt::Value::Map{});
  ASSERT_TRUE(nettest::pumpUntilIdle());
  EXPECT_EQ(server.requests().at(0).body, "");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].event, Network::EVENT_POST_COMPLETE);
}

TEST_F(NetworkTest, FailuresEndInOneErrorEventAfterATraceLine) {
  // Filled from a server that is gone at the end of the block, for a connection that cannot be
  // made.
  std::string deadUrl;
  {
    ScriptedServer gone([](const Recorded&) { return Reply(); });
    deadUrl = gone.url("/h");
  }
  script = [](const Recorded&) { return Reply(500, "broken", "text/plain"); };
  // An error status and a dead server give the same event. The security event is for an address
  // that is refused before sending.
  struct Case {
    std::string url, event;
  } cases[] = {
      {server.url("/h"), Network::EVENT_IOERROR},
      {deadUrl, Network::EVENT_IOERROR},
      {"file:///etc/passwd", Network::EVENT_SECURITY_ERROR},
  };
  for (const auto& c : cases) {
    heard.clear();
    // Made anew for each case, so that a line traced by one cannot satisfy the check of the next.
    nettest::TraceCapture trace;
    net.POST(c.url, rt::Value::Map{{"proc", "good"}});
    ASSERT_TRUE(nettest::pumpUntilIdle());
    ASSERT_EQ(heard.size(), 1u) << c.url;
    EXPECT_EQ(heard[0].event, c.event) << c.url;
    EXPECT_FALSE(heard[0].data.text.empty());
    EXPECT_EQ(heard[0].data.fields.at("proc").asString(), "good") << "the request is known on failure too";
    // The text in the event and the text in the trace must be the same, so a logged line can be
    // matched to what the caller heard.
    EXPECT_TRUE(trace.contains(heard[0].data.text)) << c.url;
  }
}

TEST_F(NetworkTest, AnswersReachTheCallbackInTheOrderTheyArrive) {
  script = [](const Recorded& r) {
    // Both requests go to one address, so the script tells them apart by their proc field.
    return r.field("proc") == "first" ? Reply(200, "1").heldUntil("first") : Reply(200, "2");
  };
  net.POST(server.url("/h"), rt::Value::Map{{"proc", "first"}});
  net.POST(server.url("/h"), rt::Value::Map{{"proc", "second"}});
  // The second answer must be in before the first is released, which settles the order whatever
  // the timing.
  ASSERT_TRUE(nettest::pumpUntil([&] { return heard.size() == 1; }));
  server.release("first");
  ASSERT_TRUE(nettest::pumpUntilIdle());
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].data.text, "2");
  EXPECT_EQ(heard[1].data.text, "1");
}

TEST_F(NetworkTest, CallbackIsReadWhenTheAnswerArrives) {
  script = [](const Recorded&) { return Reply(200, "{}").heldUntil("go"); };
  // A client that was given no callback. Its answer arrives with nobody to tell and must pass
  // quietly.
  Network silent;
  silent.POST(server.url("/h"), rt::Value::Map{{"proc", "a"}});
  net.POST(server.url("/h"), rt::Value::Map{{"proc", "b"}});
  std::vector<std::string> replaced;
  // Swaps the callback while the request is held at the server. The answer must go to the new one,
  // so the callback may not be fixed at the time of sending.
  net.init([&](const std::string& event, const Network::Data&) { replaced.push_back(event); });
  auto gone = std::make_unique<Network>(recorder());
  gone->POST(server.url("/h"), rt::Value::Map{{"proc", "c"}});
  // Waits for the three requests, so that the client destroyed next really has one in flight. One
  // release name then frees them together.
  ASSERT_TRUE(server.waitForRequests(3));
  gone.reset();
  server.release("go");
  ASSERT_TRUE(nettest::pumpUntilIdle());
  // Exactly one event: the silent client has no one to call, the destroyed one must not call, and
  // the replaced callback hears its own answer once.
  EXPECT_EQ(replaced, std::vector<std::string>{Network::EVENT_POST_COMPLETE});
  EXPECT_TRUE(heard.empty()) << "neither the old callback nor a destroyed client hears anything";
}

TEST_F(NetworkTest, UploadFileReportsTheAnswerText) {
  auto file = std::filesystem::temp_directory_path() / ("fetelune_net_" + std::to_string(::getpid()) + ".dat");
  std::ofstream(file, std::ios::binary) << "record";
  script = [](const Recorded&) { return Reply(200, "stored", "text/plain"); };
  net.uploadFile(server.url("/up"), file, rt::Value::Map{{"app_id", "alvetta"}});
  // The same path with an ending that does not exist, and with the fields left out.
  net.uploadFile(server.url("/up"), file.string() + ".missing");
  ASSERT_TRUE(nettest::pumpUntilIdle());
  // Removed only after the wait, since the upload may read the file while it is under way.
  std::filesystem::remove(file);
  ASSERT_EQ(heard.size(), 2u);
  // The two requests may end in either order, so the events are looked up by name and not by
  // position.
  auto sent = std::find_if(heard.begin(), heard.end(), [](const Heard& h) { return h.event == Network::EVENT_FILE_UPLOAD_COMPLETE; });
  auto missing = std::find_if(heard.begin(), heard.end(), [](const Heard& h) { return h.event == Network::EVENT_IOERROR; });
  // These two stop the test if an event is missing, because the found entry is dereferenced below.
  ASSERT_NE(sent, heard.end());
  ASSERT_NE(missing, heard.end());
  EXPECT_EQ(sent->data.text, "stored");
  EXPECT_EQ(server.requestCount(), 1u) << "a missing file is never sent";
  auto req = server.requests().at(0);
  EXPECT_EQ(req.parts.find(Network::UPLOAD_FILE_FIELD)->second.content, "record");
  EXPECT_EQ(req.parts.find("app_id")->second.content, "alvetta");
}

}  // namespace
