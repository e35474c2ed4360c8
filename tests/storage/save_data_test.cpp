/*
 * Checks that records of keyed values are saved to a file and read back in the binary and JSON
 * forms, and that a failed read or write changes neither the data in memory nor the file on disk.
 * A test fills a record with defaults, lets read() lay the stored keys over them, and compares the
 * result. The fixture gives each test its own storage root and collects trace lines, so failures
 * are checked by return value and by message. Uploads go to a real server on the loopback address,
 * and their outcome can be checked only once the transfers have finished.
 */
#include "core/SaveData.h"

#include <gtest/gtest.h>

#include "../value/print_value.h"
#include "loopback_server.h"
#include "runtime/amf3.h"
#include "temp_storage.h"

namespace {

using rt::Value;

class SaveDataTest : public TempStorage {
 protected:
  // The net record as its owner sets it up: defaults first, then read.
  static SaveData netRecord(int flags, const std::string& type = std::string(SaveData::TYPE_BINARY)) {
    SaveData s(SaveData::DIR_LIBRARY, "alvetta_net.dat", 0, type);
    // The number of flags is a parameter so that a stored record and its reader can differ in
    // length, which shows whose array survives a read.
    Value::Array uploaded(flags, false);
    s.data()["uploaded"] = uploaded;
    s.data()["good"] = Value::Map{};
    s.data()["report"] = Value::Map{};
    s.data()["userId"] = "";
    s.data()["uploadedIds"] = Value::Array{};
    return s;
  }
  // Plants bytes without going through SaveData, so a test can store content that write() would
  // never produce. The assertion ends only this helper, not the test that called it.
  void putFile(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(storage().write(rt::Storage::Library, name, bytes).ok());
  }
};

const std::string kForms[] = {"binary", "json"};

TEST_F(SaveDataTest, FreshInstallKeepsTheDefaults) {
  for (const std::string& form : kForms) {
    SaveData app(SaveData::DIR_LIBRARY, "fetelune." + form, 0, form);
    app.data()["optionGuide"] = false;
    // A missing file is the normal first start: read() returns false but traces nothing, unlike a
    // damaged file. The version entry comes from the constructor's third argument.
    EXPECT_FALSE(app.read());
    EXPECT_EQ(app.data(), (Value::Map{{"version", 0}, {"optionGuide", false}}));
    EXPECT_TRUE(traced.empty());
  }
}

TEST_F(SaveDataTest, RecordsSurviveInBothForms) {
  // The odd 123 milliseconds would expose a form that rounds dates to whole seconds.
  const Value::Date created{1703290000123.0};
  for (const std::string& form : kForms) {
    SCOPED_TRACE(form);
    SaveData contest(SaveData::DIR_LIBRARY, "fetelune_contest.dat", 0, form);
    contest.data()["commonId"] = "u-12";
    contest.data()["userName"] = "ゆうこ";
    contest.data()["uploadableDate"] = created;
    contest.data()["nested"] = Value::Map{{"list", Value::Array{1, 2.5, "ゆうこ", Value::Map{{"x", nullptr}}}}};
    ASSERT_TRUE(contest.write());

    SaveData again(SaveData::DIR_LIBRARY, "fetelune_contest.dat", 0, form);
    // Two keys start with other values and the rest are not set at all, so equality below needs
    // both replaced and added keys.
    again.data()["commonId"] = "";
    again.data()["uploadableDate"] = Value::date(0);
    ASSERT_TRUE(again.read());
    EXPECT_EQ(again.data(), contest.data());
    EXPECT_EQ(again.data().at("uploadableDate").asDate().ms, created.ms);
  }
}

TEST_F(SaveDataTest, BinaryFileIsOneAmf3ObjectAndNothingElse) {
  SaveData app(SaveData::DIR_LIBRARY, "fetelune.sav");
  app.data()["optionGuide"] = true;
  ASSERT_TRUE(app.write());
  // The whole file is compared, so a header, a trailing byte or another key order would fail.
  // version comes first because the constructor sets it before the test adds optionGuide.
  const std::string expected = {0x0A, 0x0B, 0x01, 0x0F, 'v', 'e', 'r', 's', 'i', 'o', 'n', 0x04, 0x00,
                                0x17, 'o', 'p', 't', 'i', 'o', 'n', 'G', 'u', 'i', 'd', 'e', 0x03, 0x01};
  EXPECT_EQ(storage().read(rt::Storage::Library, "fetelune.sav").value(), expected);
}

TEST_F(SaveDataTest, ReadMergesShallowly) {
  // Stored with 30 flags and read below into a record of 6. The stored array replaces the default
  // whole, so the result has 30 entries, with the one at index 29 set.
  SaveData stored = netRecord(30);
  stored.data()["uploaded"].mutableArray()[29] = true;
  stored.data()["good"]["1001"] = true;
  stored.data()["version"] = 7;
  stored.data()["fromNewerApp"] = Value::Map{{"k", "v"}};
  // Leaves userId out of the file, so that only the reader's defaults can supply it.
  stored.data().erase("userId");
  ASSERT_TRUE(stored.write());

  SaveData net = netRecord(6);
  net.data()["report"]["9"] = true;  // a default map is replaced whole by the stored one
  ASSERT_TRUE(net.read());
  EXPECT_EQ(net.data().at("uploaded").size(), 30u);
  EXPECT_TRUE(net.data().at("uploaded").at(29).asBool());
  EXPECT_EQ(net.data().at("good"), (Value::Map{{"1001", true}}));
  EXPECT_EQ(net.data().at("report"), Value::Map{});
  EXPECT_EQ(net.data().at("version"), 7);
  EXPECT_EQ(net.data().at("userId"), "");  // only in the defaults: kept

  // A key the owner never sets is written back.
  ASSERT_TRUE(net.write());
  // netRecord never sets fromNewerApp, so finding it here proves it went through net's read and
  // write and was not dropped as unknown.
  SaveData third = netRecord(6);
  ASSERT_TRUE(third.read());
  EXPECT_EQ(third.data().at("fromNewerApp"), (Value::Map{{"k", "v"}}));
}

TEST_F(SaveDataTest, UnknownFormReadsAndWritesNothing) {
  SaveData odd(SaveData::DIR_LIBRARY, "odd.dat", 0, "xml");
  odd.data()["a"] = 1;
  EXPECT_FALSE(odd.write());
  EXPECT_FALSE(storage().exists(rt::Storage::Library, "odd.dat"));
  // The planted file is valid binary, so the refusal comes from the unknown form name and not from
  // the content. The value 2 differs from the 1 in memory, so a read that went through would show.
  putFile("odd.dat", rt::amf3::encode(Value::Map{{"a", 2}}).value());
  EXPECT_FALSE(odd.read());
  EXPECT_EQ(odd.data().at("a"), 1);
}

TEST_F(SaveDataTest, RemoveDeletesTheFileAndKeepsData) {
  // The name has a subdirectory that does not exist yet, so the write has to create it.
  SaveData app(SaveData::DIR_LIBRARY, "sub/fetelune.sav");
  app.data()["optionGuide"] = true;
  // Nothing has been written yet: removing a missing file returns false, as does the second
  // removal below.
  EXPECT_FALSE(app.remove());
  ASSERT_TRUE(app.write());
  EXPECT_TRUE(app.remove());
  EXPECT_FALSE(storage().exists(rt::Storage::Library, "sub/fetelune.sav"));
  EXPECT_FALSE(app.remove());
  EXPECT_TRUE(app.data().at("optionGuide").asBool());
}

TEST_F(SaveDataTest, ToStringListsEachKey) {
  SaveData s(SaveData::DIR_LIBRARY, "x.sav", 3);
  s.data()["name"] = "ゆうこ";
  s.data()["none"] = nullptr;
  s.data()["gone"] = Value::undefined();
  s.data()["flags"] = Value::Array{true, false};
  // Keys come out in the order they were set, starting with the constructor's version. Null and
  // undefined print differently, and an array is joined by commas without brackets.
  EXPECT_EQ(s.toString(),
            "{\r\n\tversion : 3\r\n\tname : ゆうこ\r\n\tnone : [object]\r\n\tgone : [undefined]\r\n"
            "\tflags : true,false\r\n}\r\n");
}

TEST_F(SaveDataTest, BadFilesLeaveTheDefaultsAndAreTraced) {
  std::string deep;
  // 100000 levels, enough to exhaust the stack of a decoder that recurses without a limit. The
  // expected error is the depth limit's own message.
  for (int i = 0; i < 100000; ++i) deep += "\x0A\x0B\x01\x03k";
  std::string absurd = "\x0A\x0B\x01\x03k\x06\xFF\xFF\xFF\xFF";
  // Padding gives the string some bytes to read, but far fewer than its declared length.
  absurd.resize(40, 'z');
  struct Case {
    const char* what;
    std::string binary;  // the file's content for the binary form
    std::string json;    // and for the JSON form
    const char* traced;
  };
  const std::string good = rt::amf3::encode(Value::Map{{"optionGuide", true}, {"version", 5}}).value();
  // Each row pairs damage in the binary form with a JSON counterpart. Where binary refers to a
  // string that does not exist, for example, JSON escapes half of a surrogate pair.
  const std::vector<Case> cases = {
      {"empty file", "", "", "unexpected end"},
      {"truncated", good.substr(0, good.size() - 3), R"({"optionGuide": tr)", "cannot"},
      {"garbage", "\xDE\xAD\xBE\xEF garbage", "garbage", "cannot"},
      {"not a map", std::string("\x04\x05", 2), "[1, 2]", "not a record"},
      {"reference to a missing string", "\x0A\x0B\x01\x03k\x06\x08\x01", R"({"k": "\ud800"})", "cannot"},
      {"string longer than the file", absurd, std::string(40, '{'), "cannot"},
      {"deep nesting", deep, std::string(100000, '['), "nesting deeper"},
  };
  for (const Case& c : cases) {
    for (const std::string& form : kForms) {
      SCOPED_TRACE(std::string(c.what) + " in " + form);
      // Storage and trace are shared by all rounds. Clearing the trace makes the count of one
      // below belong to this case, and putFile replaces the previous round's file.
      traced.clear();
      putFile("rec", form == "json" ? c.json : c.binary);
      SaveData app(SaveData::DIR_LIBRARY, "rec", 0, form);
      app.data()["optionGuide"] = false;
      EXPECT_FALSE(app.read());
      // Also rules out a partial merge: keys decoded before the damage must not reach the record.
      EXPECT_EQ(app.data(), (Value::Map{{"version", 0}, {"optionGuide", false}}));
      EXPECT_EQ(traced.size(), 1u);
      EXPECT_TRUE(tracedContaining("SaveData: ")) << (traced.empty() ? "" : traced[0]);
      // For a JSON value that is not a map, the wording is left open: one line starting with the
      // class name is enough.
      if (form == "binary" || std::string(c.traced) != "not a record") {
        EXPECT_TRUE(tracedContaining(c.traced)) << (traced.empty() ? "" : traced[0]);
      }
    }
  }
}

TEST_F(SaveDataTest, ADirectoryInPlaceOfTheFileIsTraced) {
  ASSERT_TRUE(storage().makeDirectories(rt::Storage::Library, "fetelune.sav").ok());
  SaveData app(SaveData::DIR_LIBRARY, "fetelune.sav");
  app.data()["optionGuide"] = false;
  EXPECT_FALSE(app.read());  // not a file: nothing to read
  EXPECT_FALSE(app.write());
  // The message names the replacing step: the new content could not take the place of the
  // directory, which must still be there afterwards.
  EXPECT_TRUE(tracedContaining("SaveData: cannot replace"));
  EXPECT_TRUE(storage().isDirectory(rt::Storage::Library, "fetelune.sav"));
  EXPECT_EQ(app.data(), (Value::Map{{"version", 0}, {"optionGuide", false}}));
}

TEST_F(SaveDataTest, FailedWriteKeepsTheOldRecord) {
  SaveData app(SaveData::DIR_LIBRARY, "fetelune.sav");
  app.data()["optionGuide"] = false;
  ASSERT_TRUE(app.write());
  std::string old = storage().read(rt::Storage::Library, "fetelune.sav").value();
  app.data()["optionGuide"] = true;
  // The check returns one bool and uses no EXPECT, because under root it runs in a forked child,
  // where a recorded failure would be lost. What the child adds to traced is lost too, so it has
  // to be examined inside the check.
  EXPECT_TRUE(withReadOnlyDirectory(library(), [&] {
    traced.clear();
    return !app.write() && tracedContaining("SaveData: cannot create") &&
           storage().read(rt::Storage::Library, "fetelune.sav").value() == old;
  }));
  // Reads through a new object, since app itself still holds the value true that was never saved.
  SaveData reread(SaveData::DIR_LIBRARY, "fetelune.sav");
  ASSERT_TRUE(reread.read());
  EXPECT_FALSE(reread.data().at("optionGuide").asBool());
  // A record holding a key the encoding cannot carry is not written either.
  app.data()[""] = 1;
  // optionGuide is still true in memory, so a write that went through would also change the bytes
  // compared with old below.
  EXPECT_FALSE(app.write());
  EXPECT_TRUE(tracedContaining("SaveData: cannot encode"));
  EXPECT_EQ(storage().read(rt::Storage::Library, "fetelune.sav").value(), old);
}

TEST_F(SaveDataTest, UploadSendsTheFileAndTracesFailures) {
  LoopbackServer server;
  std::string received;
  int requests = 0;
  // The handler runs on the server's thread and fills these locals by reference without a lock.
  // The test therefore reads them only after finishTransfers(), when no transfer is in flight.
  server.server.Post("/up", [&](const httplib::Request& req, httplib::Response& res) {
    ++requests;
    received = req.get_file_value("file").content;
    res.set_content("ok", "text/plain");
  });
  SaveData app(SaveData::DIR_LIBRARY, "fetelune.sav");
  // Skipping a missing file is silent as well: traced is still empty after the successful upload
  // further down.
  app.upload(server.url("/up"));  // no file yet: nothing is sent
  LoopbackServer::finishTransfers();
  EXPECT_EQ(requests, 0);

  app.data()["optionGuide"] = true;
  ASSERT_TRUE(app.write());
  app.upload(server.url("/up"));
  LoopbackServer::finishTransfers();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(received, storage().read(rt::Storage::Library, "fetelune.sav").value());
  EXPECT_TRUE(traced.empty());

  // No handler is registered for this path, so the server answers 404.
  app.upload(server.url("/nowhere"));
  LoopbackServer::finishTransfers();
  // The trace was empty before this upload, so all three lines belong to it. ASSERT stops the test
  // here, as the lines below index into the list.
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[0], "SaveData: upload error 404");
  EXPECT_EQ(traced[1], "SaveData: upload phase answer");
  EXPECT_NE(traced[2].find("404"), std::string::npos) << traced[2];
}

}  // namespace
