/*
 * Checks a map of values that is saved to and read from a JSON file, and that can also be filled
 * from a web answer. The first tests work on temporary storage: reading merges or replaces, a new
 * target is remembered, and failures leave both data and file as they were. The download tests use
 * a loopback server whose answers are handed over only in finishTransfers(), so each one starts a
 * download, finishes the transfers and then looks at the data, the completion count and the trace.
 */
#include "file/JsonFile.h"

#include <gtest/gtest.h>

#include "../value/print_value.h"
#include "loopback_server.h"
#include "temp_storage.h"

namespace {

using rt::Value;

using JsonFileTest = TempStorage;

// A plain read() merges and the file wins: "name" turns from "x" into the stored value while
// "keep" stays. read(true) drops keys the file lacks.
TEST_F(JsonFileTest, WritesAndReadsItsMap) {
  JsonFile f;
  f.set("name", "ゆうこ");
  f.set("list", Value::Array{1, true});
  ASSERT_TRUE(f.write());
  EXPECT_EQ(storage().read(rt::Storage::Library, "temp.json").value(), R"({"name":"ゆうこ","list":[1,true]})");

  JsonFile merged(Files::DIR_LIBRARY, "temp.json", Value::Map{{"keep", 1}, {"name", "x"}});
  ASSERT_TRUE(merged.read());
  EXPECT_EQ(merged.data(), (Value::Map{{"keep", 1}, {"name", "ゆうこ"}, {"list", Value::Array{1, true}}}));

  JsonFile replaced(Files::DIR_LIBRARY, "temp.json", Value::Map{{"keep", 1}});
  ASSERT_TRUE(replaced.read(true));
  EXPECT_FALSE(replaced.data().has("keep"));
  EXPECT_EQ(replaced.get("name"), "ゆうこ");
  EXPECT_TRUE(replaced.get("missing").isUndefined());
}

// The target changes only when a code other than -1 comes with a non-empty name. With one of the
// two missing, the call still succeeds but writes to the current target.
TEST_F(JsonFileTest, WriteAndReadRetargetOnlyWithCodeAndName) {
  JsonFile f(Files::DIR_LIBRARY, "a.json", Value::Map{{"n", 1}});
  ASSERT_TRUE(f.write(Files::DIR_DOCUMENT, "saved/b.json"));
  EXPECT_TRUE(storage().exists(rt::Storage::Documents, "saved/b.json"));
  f.set("n", 2);
  ASSERT_TRUE(f.write());  // the default code -1 keeps the new target
  ASSERT_TRUE(f.write(-1, "ignored.json"));
  ASSERT_TRUE(f.write(Files::DIR_CACHE, ""));
  EXPECT_FALSE(storage().exists(rt::Storage::Library, "a.json"));
  EXPECT_FALSE(storage().exists(rt::Storage::Library, "ignored.json"));
  EXPECT_FALSE(storage().exists(rt::Storage::Cache, ""));
  EXPECT_EQ(storage().read(rt::Storage::Documents, "saved/b.json").value(), R"({"n":2})");

  JsonFile g;
  EXPECT_TRUE(g.read(false, Files::DIR_DOCUMENT, "saved/b.json"));
  EXPECT_EQ(g.get("n"), 2);
  g.set("n", 3);
  ASSERT_TRUE(g.write());  // read retargeted too
  EXPECT_EQ(storage().read(rt::Storage::Documents, "saved/b.json").value(), R"({"n":3})");
}

// A missing file is an ordinary case and leaves no trace; a file that is there but unusable is
// traced. Only an object at the top level is accepted, so the valid JSON "[1]" is refused as well.
TEST_F(JsonFileTest, MissingOrBadFileLeavesData) {
  JsonFile f(Files::DIR_LIBRARY, "c.json", Value::Map{{"n", 1}});
  EXPECT_FALSE(f.read());
  EXPECT_TRUE(traced.empty());
  for (const char* text : {"{\"n\": ", "[1]", "\"text\"", ""}) {
    SCOPED_TRACE(text);
    traced.clear();
    ASSERT_TRUE(storage().write(rt::Storage::Library, "c.json", text).ok());
    // Even when asked to replace, the old map must survive until the text has proved usable.
    EXPECT_FALSE(f.read(true));
    EXPECT_EQ(f.data(), (Value::Map{{"n", 1}}));
    EXPECT_TRUE(tracedContaining("JsonFile: ")) << (traced.empty() ? "" : traced[0]);
  }
}

TEST_F(JsonFileTest, FailedWriteIsTracedAndKeepsTheOldFile) {
  JsonFile f(Files::DIR_LIBRARY, "c.json", Value::Map{{"n", 1}});
  ASSERT_TRUE(f.write());
  f.set("n", 2);
  // The old content is checked inside the callback, while the directory is still read-only and the
  // failed write is the last thing that happened.
  EXPECT_TRUE(withReadOnlyDirectory(library(), [&] {
    traced.clear();
    return !f.write() && tracedContaining("JsonFile: cannot create") &&
           storage().read(rt::Storage::Library, "c.json").value() == R"({"n":1})";
  }));
}

// Null and a nested map come out as fixed words, not as their contents; each key has a line of its
// own, indented by a tab.
TEST_F(JsonFileTest, ToStringListsEachKey) {
  JsonFile f(Files::DIR_LIBRARY, "t.json", Value::Map{{"a", 1.5}, {"b", nullptr}, {"c", Value::Map{}}});
  EXPECT_EQ(f.toString(), "{\n\ta : 1.5\n\tb : [object]\n\tc : [object Object]\n}\n");
}

// The file starts with "old", so a test can tell replaced data from data left alone.
class JsonDownloadTest : public TempStorage {
 protected:
  void SetUp() override {
    TempStorage::SetUp();
    server.server.Get("/info", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"result":"ok","list":[1,"ケーキ"]})", "application/json");
    });
    // Registered for POST only, so an answer from here also proves the method. The raw body is
    // kept to check the encoding, while the answer echoes the decoded field.
    server.server.Post("/proc", [this](const httplib::Request& req, httplib::Response& res) {
      posted = req.body;
      res.set_content(R"({"proc":")" + req.get_param_value("proc") + R"("})", "application/json");
    });
    // This and the next two routes answer with status 200, so what differs is how the body itself
    // is taken.
    server.server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    server.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"a\":", "text/plain"); });
    server.server.Get("/list", [](const httplib::Request&, httplib::Response& res) { res.set_content("[1]", "text/plain"); });
    file.addEventListener(rt::events::COMPLETE, [this](rt::Event&) { ++completes; });
  }

  LoopbackServer server;
  JsonFile file{Files::DIR_LIBRARY, "temp.json", Value::Map{{"old", 1}}};
  int completes = 0;
  std::string posted;
};

TEST_F(JsonDownloadTest, AnswerReplacesTheData) {
  file.download(server.url("/info"));
  EXPECT_EQ(completes, 0);  // answers arrive between frames, never at once
  LoopbackServer::finishTransfers();
  EXPECT_EQ(completes, 1);
  // "old" is gone: a download replaces the map, unlike a plain read(), which merges.
  EXPECT_EQ(file.data(), (Value::Map{{"result", "ok"}, {"list", Value::Array{1, "ケーキ"}}}));
  EXPECT_TRUE(tracedContaining(R"(json parse({"result":"ok","list":[1,"ケーキ"]}))"));
}

// Passing fields turns the request into a POST. Values are percent-encoded as UTF-8 bytes, a space
// becomes %20 and the number 0 is sent as "0". Afterwards the map holds the answer, not the fields
// sent.
TEST_F(JsonDownloadTest, FieldsAreSentAsAFormPost) {
  file.download(server.url("/proc"), Value::Map{{"proc", "getinfo"}, {"page", 0}, {"name", "ゆう こ"}});
  LoopbackServer::finishTransfers();
  EXPECT_EQ(posted, "proc=getinfo&page=0&name=%E3%82%86%E3%81%86%20%E3%81%93");
  EXPECT_EQ(file.data(), (Value::Map{{"proc", "getinfo"}}));
  EXPECT_EQ(completes, 1);
}

// An empty body counts as success here, whereas read() refuses an empty file.
TEST_F(JsonDownloadTest, EmptyAnswerLeavesAnEmptyMap) {
  file.download(server.url("/empty"));
  LoopbackServer::finishTransfers();
  EXPECT_EQ(file.data(), Value::Map{});
  EXPECT_EQ(completes, 1);
}

TEST_F(JsonDownloadTest, FailuresAreTracedAndSendNothing) {
  // One body is cut off, one is JSON but not a map, and one path has no route and gives 404. The
  // count and the data are not reset between rounds, so a slip in one shows in the next.
  for (const char* path : {"/broken", "/list", "/missing"}) {
    SCOPED_TRACE(path);
    traced.clear();
    file.download(server.url(path));
    LoopbackServer::finishTransfers();
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(file.data(), (Value::Map{{"old", 1}}));
    EXPECT_TRUE(tracedContaining("JsonFile: ")) << (traced.empty() ? "" : traced.back());
  }
}

TEST_F(JsonDownloadTest, AnAnswerAfterTheFileIsGoneIsDropped) {
  // Held by pointer so that it can be destroyed between the request and its answer. A delivered
  // answer would leave a "json parse" trace, so its absence shows the answer was dropped.
  auto gone = std::make_unique<JsonFile>();
  gone->download(server.url("/info"));
  gone.reset();
  LoopbackServer::finishTransfers();
  EXPECT_FALSE(tracedContaining("json parse"));
}

}  // namespace
