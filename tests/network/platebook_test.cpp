// Platebook against a scripted server: the album store, every proc's form and answers, uploads
// and their slot, page cells and thumbnail loading, and addresses built from server ids.
#include "service/Platebook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "runtime/base64.h"
#include "runtime/browser.h"
#include "runtime/loader.h"
#include "runtime/parental_gate.h"
#include "runtime/player.h"
#include "runtime/png.h"
#include "runtime/value_json.h"
#include "network/Settings.h"
#include "service/Contest.h"
#include "service_fixture.h"

namespace {

using nettest::pumpUntil;
using nettest::pumpUntilIdle;
using nettest::Recorded;
using nettest::Reply;
using Fields = std::vector<std::pair<std::string, std::string>>;

// A picture of one colour, as PNG bytes. The colour has its alpha first, so 0xFFFF0000 is opaque
// red.
std::string pngOf(int w, int h, std::uint32_t argb) {
  return rt::encodePNG(rt::BitmapData(w, h, true, argb)).value();
}

rt::BitmapDataPtr bitmap(int w, int h, std::uint32_t argb) { return std::make_shared<rt::BitmapData>(w, h, true, argb); }

rt::Value entries(const std::string& json) { return rt::fromJson(json).value(); }

// Tests call make() themselves, so that files and server answers can be laid out before the client
// reads them. The callback gathers each event name in order, but keeps the data of the latest
// event alone.
class PlatebookTest : public nettest::ServiceTest {
 protected:
  PlatebookTest() {
    // An id with "missing" in it makes its picture fail with 404; other ids get the same 20 by 10
    // picture. Tests choose a failing load by its id.
    answer("media", [](const Recorded& r) {
      if (r.path.find("missing") != std::string::npos) return Reply(404, "", "text/plain");
      return Reply(200, pngOf(20, 10, 0xFF336699), "image/png");
    });
  }

  // Six is the number of album slots a new net record starts with, and socialCount the number of
  // entries asked for per page. The two endings are put after picture and thumbnail addresses, and
  // the rectangle, when given, is the size thumbnails are fitted to.
  std::unique_ptr<Platebook> make(int socialCount = 8, std::optional<rt::Rect> rect = std::nullopt) {
    return std::make_unique<Platebook>(
        "alvetta", 6, socialCount,
        [this](Platebook&, const std::string& event, const rt::Value& data) {
          events.push_back(event);
          lastData = data;
        },
        ":orig", ":thumb", rect);
  }

  // Goes the real way, through the server's answer to Contest::Init. Contest is not tied to one
  // client, so a Platebook made earlier sees the id as well.
  void withCommonId(const std::string& commonId) {
    answerOk("getcommonid", "\"common_id\":\"" + commonId + "\"");
    Contest::Init("fetelune", {"alvetta"});
    ASSERT_TRUE(pumpUntilIdle());
  }
  // Makes a contest current under the given table name. It stays so for later requests, until
  // another call replaces it.
  void withContest(const std::string& table, int id) {
    answerOk("getcontest", "\"exists\":true,\"data\":{\"id\":" + std::to_string(id) + ",\"table_name\":\"" + table + "\"}");
    Contest::GetInfo();
    ASSERT_TRUE(pumpUntilIdle());
  }
  // Puts the id straight into the net record, in memory and on disk, without a request.
  void setUserId(Platebook& pb, const std::string& userId) {
    pb.save().data()["userId"] = userId;
    pb.save().write();
  }
  // The two pictures differ in size and colour, so a picture stored in the thumbnail's place would
  // be noticed.
  void writeSlot(Platebook& pb, int slot) { pb.writeAlbum(slot, bitmap(40, 30, 0xFFFF0000), bitmap(8, 6, 0xFF00FF00)); }
  // A missing file reads as an empty string, so "was not there before and is not there now"
  // compares equal.
  std::string storedFile(const std::string& name) {
    return Files::readBytes(Files::DIR_LIBRARY, name, "test").value_or("");
  }
  // Requests are drained first, then picture loads. The assertion leaves this helper and not the
  // calling test, which goes on to its own checks.
  void finish() {
    ASSERT_TRUE(pumpUntilIdle());
    rt::deliverLoads();
  }

  std::vector<std::string> events;
  rt::Value lastData;
};

TEST_F(PlatebookTest, NetRecordDefaultsAndWhatWasStored) {
  auto pb = make();
  const rt::Value& d = pb->save().data();
  EXPECT_EQ(d.at("uploaded"), rt::Value(rt::Value::Array(6, rt::Value(false))));
  EXPECT_TRUE(d.at("good").isMap());
  EXPECT_TRUE(d.at("report").isMap());
  EXPECT_EQ(d.at("userId").asString(), "");
  EXPECT_EQ(d.at("uploadedIds").size(), 0u);
  EXPECT_EQ(pb->sortType(), "new");
  // -1 stands for no upload under way; slots count from 0.
  EXPECT_EQ(pb->uploadingSlot(), -1);

  // Writes a record longer than the client's six slots. Loading must keep its 30 flags and not cut
  // them to the slot count.
  SaveData stored(SaveData::DIR_LIBRARY, "alvetta_net.dat");
  stored.data()["uploaded"] = rt::Value::Array(30, rt::Value(true));
  stored.data()["userId"] = "u-1";
  stored.write();
  pb = make();
  EXPECT_EQ(pb->save().data().at("uploaded").size(), 30u);
  EXPECT_EQ(pb->save().data().at("userId").asString(), "u-1");
}

TEST_F(PlatebookTest, WriteAlbumStoresBothPicturesAndMarksTheSlotNotUploaded) {
  auto pb = make();
  // Marked as uploaded first, so the check at the end shows that writing a new picture clears the
  // mark.
  pb->save().data()["uploaded"][std::size_t(2)] = true;
  auto cell = std::make_shared<rt::Sprite>();
  // Stands for what the cell showed before; the single child found later must have taken its
  // place.
  cell->addChild(std::make_shared<rt::Sprite>());
  bool done = false;
  pb->writeAlbum(2, bitmap(40, 30, 0xFFFF0000), bitmap(8, 6, 0xFF00FF00), cell, [&] { done = true; });
  // Checked without pumping: the completion runs before writeAlbum returns.
  EXPECT_TRUE(done);
  auto picture = rt::decodePNG(storedFile("alvetta_images/2.png"));
  auto thumb = rt::decodePNG(storedFile("alvetta_thumbnails/2.png"));
  ASSERT_TRUE(picture && thumb);
  EXPECT_EQ(picture.value()->width(), 40);
  EXPECT_EQ(thumb.value()->getPixel32(0, 0), 0xFF00FF00u);
  ASSERT_EQ(cell->numChildren(), 1);
  // Eight wide, so the cell got the thumbnail and not the picture, which is 40 wide.
  EXPECT_EQ(cell->getChildAt(0)->width(), 8);
  // Read back from disk through a second object, so the flag is known to be saved and not just
  // changed in memory.
  SaveData stored(SaveData::DIR_LIBRARY, "alvetta_net.dat");
  ASSERT_TRUE(stored.read());
  EXPECT_FALSE(stored.data().at("uploaded").at(2).asBool(true));

  // Slot 29 needs 30 flags, so the list grows from 6 and the new slot starts as not uploaded.
  pb->writeAlbum(29, bitmap(4, 4, 0xFF000000), bitmap(2, 2, 0xFF000000));
  EXPECT_EQ(pb->save().data().at("uploaded").size(), 30u) << "a slot beyond the list lengthens it";
  EXPECT_FALSE(pb->save().data().at("uploaded").at(29).asBool(true));
}

// A slot changes only when both pictures and the net record are on disk. Each step of the write
// is made to fail in turn, by a file or folder standing where it must write: what was there
// before, on disk and in memory, is there afterwards, and the next write, once free, succeeds.
TEST_F(PlatebookTest, AWriteThatFailsAtAnyStepLeavesTheSlotAsItWas) {
  namespace fs = std::filesystem;
  // The cases follow the order of the write: picture, thumbnail, net record. The later the step
  // that fails, the more has to be undone: a new picture removed, an old one put back, and at last
  // both files put back together.
  struct Case {
    const char* name;
    fs::path blocked;    // under the library folder
    bool directory;      // a folder with a file in it, else a file
    bool keptPicture;    // slot 2 held a picture file already
    bool keptSlot;       // slot 2 held both, written through the store, and was uploaded
    const char* why;
  } cases[] = {
      {"no folder for the pictures", "alvetta_images", false, false, false, "the picture was not written"},
      {"thumbnail, after a new picture", "alvetta_thumbnails/2.png", true, false, false,
       "the thumbnail was not written"},
      {"thumbnail, after replacing a picture", "alvetta_thumbnails/2.png", true, true, false,
       "the thumbnail was not written"},
      {"net record, after replacing both", "alvetta_net.dat", true, false, true, "the net record was not written"},
  };
  const fs::path library = root / "library";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty library, so files left by one cannot change what the next
    // finds.
    fs::remove_all(library);
    auto pb = make();
    rt::BitmapDataPtr keptImage;
    if (c.keptPicture) {
      // Written past the store, so the client has the file but no bitmap in memory. That is why
      // keptImage stays null in this case while exists is still expected to be true.
      ASSERT_TRUE(Files::writeBytes(Files::DIR_LIBRARY, "alvetta_images/2.png", pngOf(3, 3, 0xFF0000FF), "test"));
    }
    if (c.keptSlot) {
      writeSlot(*pb, 2);
      pb->save().data()["uploaded"][std::size_t(2)] = true;
      // Kept as a pointer: after the failed write the store must hold this very bitmap, not an
      // equal one read again.
      keptImage = pb->images().getBitmapData("2");
    }
    // Snapshots from before the obstacle is set up. A file that is not there gives an empty
    // string, which the checks below then expect again.
    const std::string picture = storedFile("alvetta_images/2.png"), thumbnail = storedFile("alvetta_thumbnails/2.png");
    const rt::Value flags = pb->save().data().at("uploaded");
    fs::create_directories((library / c.blocked).parent_path());
    if (c.directory) {
      // A file already standing there has to go before a folder can take its name. The folder gets
      // a child because an empty one could be removed or replaced more easily.
      fs::remove(library / c.blocked);
      fs::create_directories(library / c.blocked / "in the way");
    } else {
      std::ofstream(library / c.blocked) << "in the way";
    }
    auto cell = std::make_shared<rt::Sprite>();
    auto before = std::make_shared<rt::Sprite>();
    cell->addChild(before);
    bool done = false;

    EXPECT_FALSE(pb->writeAlbum(2, bitmap(40, 30, 0xFFFF0000), bitmap(8, 6, 0xFF00FF00), cell, [&] { done = true; }));
    EXPECT_FALSE(done);
    ASSERT_EQ(cell->numChildren(), 1);
    // The same object and not just one child: the cell must not be refilled when the write fails.
    EXPECT_EQ(cell->getChildAt(0), before);
    EXPECT_EQ(storedFile("alvetta_images/2.png"), picture);
    EXPECT_EQ(storedFile("alvetta_thumbnails/2.png"), thumbnail);
    EXPECT_EQ(pb->images().getBitmapData("2"), keptImage);
    EXPECT_EQ(pb->images().exists("2"), c.keptPicture || c.keptSlot);
    EXPECT_EQ(pb->thumbnails().exists("2"), c.keptSlot);
    // Where the slot had been uploaded, its flag must still say so, since the old picture is the
    // one that stays.
    EXPECT_EQ(pb->save().data().at("uploaded"), flags);
    EXPECT_TRUE(trace.contains(std::string("album slot 2 kept as it was: ") + c.why));

    // Clears the obstacle and repeats the same call on the same client, which shows that the
    // failure left no state behind that blocks the slot.
    fs::remove_all(library / c.blocked);
    EXPECT_TRUE(pb->writeAlbum(2, bitmap(40, 30, 0xFFFF0000), bitmap(8, 6, 0xFF00FF00), cell, [&] { done = true; }));
    EXPECT_TRUE(done);
    EXPECT_EQ(rt::decodePNG(storedFile("alvetta_thumbnails/2.png")).value()->width(), 8);
    EXPECT_FALSE(pb->save().data().at("uploaded").at(2).asBool(true));
  }
}

TEST_F(PlatebookTest, UploadSendsTheStoredPngsInBase64) {
  auto pb = make();
  writeSlot(*pb, 1);
  answerOk("upload", R"("id":77,"text":"ok")");
  ASSERT_TRUE(pb->upload(1));
  // The slot is taken as soon as upload returns, before an answer can have come.
  EXPECT_EQ(pb->uploadingSlot(), 1);
  finish();
  auto sent = requestsOf("upload").at(0);
  // With neither a user id nor a common id known, the contest id is left out too; the next test,
  // which has a common id, sees it.
  EXPECT_EQ(sent.fieldNames(), (std::vector<std::string>{"proc", "app_id", "thumbnail", "image", "upload_key"}));
  EXPECT_EQ(sent.field("app_id"), "alvetta");
  // The files on disk are what is sent, byte for byte, so the comparison encodes the stored file
  // and not the bitmap.
  EXPECT_EQ(sent.field("image"), rt::base64Encode(storedFile("alvetta_images/1.png")));
  EXPECT_EQ(sent.field("thumbnail"), rt::base64Encode(storedFile("alvetta_thumbnails/1.png")));
  // The base64 text is one unbroken line.
  EXPECT_EQ(sent.field("image").find('\n'), std::string::npos);
  EXPECT_EQ(events, std::vector<std::string>{Platebook::EVENT_UPLOADED});
  EXPECT_TRUE(lastData.isNull());
  EXPECT_EQ(pb->uploadingSlot(), -1);
  EXPECT_TRUE(pb->save().data().at("uploaded").at(1).asBool());
  // The id from the answer is kept as the number it came as.
  EXPECT_EQ(pb->save().data().at("uploadedIds"), rt::Value(rt::Value::Array{77}));
  SaveData stored(SaveData::DIR_LIBRARY, "alvetta_net.dat");
  stored.read();
  EXPECT_TRUE(stored.data().at("uploaded").at(1).asBool());
}

TEST_F(PlatebookTest, UploadFormWithIdsAndContest) {
  withCommonId("c-1");
  auto pb = make();
  writeSlot(*pb, 0);
  answerOk("upload", R"("id":"e1")");
  struct Case {
    const char* name;
    std::string contestTable;
    bool contest;
    std::string userId;
    // In these cases contest_id is the running contest's id only when the upload is meant as an
    // entry and the contest's table is this client's own. Otherwise it is -1, which the second and
    // third case show with the same id, 12.
    Fields ids;  // the fields after image
  } cases[] = {
      {"normal upload", "", false, "", {{"common_id", "c-1"}, {"contest_id", "-1"}}},
      {"contest entry", "alvetta", true, "", {{"common_id", "c-1"}, {"contest_id", "12"}}},
      {"contest of another sub-game", "brisomel", true, "", {{"common_id", "c-1"}, {"contest_id", "-1"}}},
      {"running contest, normal upload", "alvetta", false, "", {{"common_id", "c-1"}, {"contest_id", "-1"}}},
      {"with a gallery user id", "", false, "u-7", {{"user_id", "u-7"}, {"common_id", "c-1"}, {"contest_id", "-1"}}},
  };
  for (const auto& c : cases) {
    // A case without a table leaves the contest of an earlier case running. The last case
    // therefore still has one, and gets -1 because it is not an entry.
    if (!c.contestTable.empty()) withContest(c.contestTable, 12);
    setUserId(*pb, c.userId);
    // The count so far is the index of the request this case is about to make.
    std::size_t before = requestsOf("upload").size();
    ASSERT_TRUE(pb->upload(0, rt::Value(), c.contest)) << c.name;
    finish();
    auto sent = requestsOf("upload").at(before);
    // Cuts off the four fields every form here begins with, proc, app_id, thumbnail and image, and
    // the key at its end. What remains are the ids.
    Fields tail(sent.form.begin() + 4, sent.form.end() - 1);
    EXPECT_EQ(tail, c.ids) << c.name;
    EXPECT_EQ(sent.form.back().first, "upload_key") << c.name;
  }
  // Every upload has a key of its own: 32 hex digits, never one an earlier upload had.
  std::set<std::string> keys;
  for (const auto& sent : requestsOf("upload")) {
    std::string key = sent.field("upload_key");
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
    // Inserting into a set reports false for a key that is already there, which is how a repeat is
    // found.
    EXPECT_TRUE(keys.insert(key).second) << "a key sent twice: " << key;
  }
}

TEST_F(PlatebookTest, UploadIsRefusedWhileOneIsInFlightOrAFileIsMissing) {
  auto pb = make();
  writeSlot(*pb, 0);
  writeSlot(*pb, 3);
  // Leaves the slot with a picture but no thumbnail. Both files are needed, so the upload must be
  // turned down.
  std::filesystem::remove(root / "library" / "alvetta_thumbnails" / "3.png");
  EXPECT_FALSE(pb->upload(3)) << "thumbnail file missing";
  EXPECT_FALSE(pb->upload(5)) << "nothing stored in the slot";
  // Held back so that the first upload is still under way when the second is tried.
  answer("upload", Reply(200, R"({"result":true,"proc":"upload","id":1})").heldUntil("upload"));
  ASSERT_TRUE(pb->upload(0));
  EXPECT_FALSE(pb->upload(0));
  server.release("upload");
  finish();
  // The three refused calls sent nothing, and the list of events below shows that they raised none
  // either: their return value is the whole report.
  EXPECT_EQ(requestsOf("upload").size(), 1u);
  EXPECT_EQ(events, std::vector<std::string>{Platebook::EVENT_UPLOADED});
}

// An answer that arrives complete but is no success gives the upload's own failure event; a broken
// or failed transfer gives the general one. The answer for another proc says true and still counts
// as a failure.
TEST_F(PlatebookTest, AFailedUploadReleasesTheSlot) {
  auto pb = make();
  writeSlot(*pb, 0);
  struct Case {
    const char* name;
    Reply reply;
    const char* event;
  } cases[] = {
      {"refused", Reply(200, R"({"result":false,"proc":"upload","text":"too big"})"), Platebook::EVENT_UPLOAD_FAILED},
      {"invalid JSON", Reply(200, "<html>"), Platebook::EVENT_UPLOAD_FAILED},
      {"answer of another proc", Reply(200, R"({"result":true,"proc":"good","id":1})"), Platebook::EVENT_UPLOAD_FAILED},
      {"HTTP 500", Reply(500, "{}"), Platebook::EVENT_IOERROR},
      {"truncated", Reply(200, R"({"result":true,"proc":"upload","id":1})").truncated(), Platebook::EVENT_IOERROR},
  };
  for (const auto& c : cases) {
    events.clear();
    answer("upload", c.reply);
    // Succeeds from the second case on only if the case before gave the slot back, because a busy
    // slot refuses.
    ASSERT_TRUE(pb->upload(0)) << c.name;
    finish();
    EXPECT_EQ(events, std::vector<std::string>{c.event}) << c.name;
    EXPECT_EQ(pb->uploadingSlot(), -1) << c.name;
    EXPECT_FALSE(pb->save().data().at("uploaded").at(0).asBool(true)) << c.name;
    EXPECT_EQ(pb->save().data().at("uploadedIds").size(), 0u) << c.name;
  }
}

TEST_F(PlatebookTest, ListFormsPerSortType) {
  auto pb = make();
  struct Case {
    const char* sort;
    const char* userId;
    // The user id is sent for the "user" sort. The "award" sort uses a proc of its own, with the
    // table in place of the app id, and sends neither count nor user id although one is set.
    Fields form;
  } cases[] = {
      {"new", "", {{"proc", "getinfo"}, {"sort", "new"}, {"app_id", "alvetta"}, {"page", "2"}, {"count", "8"}}},
      {"user", "u-1", {{"proc", "getinfo"}, {"sort", "user"}, {"app_id", "alvetta"}, {"page", "2"}, {"count", "8"}, {"user_id", "u-1"}}},
      {"award", "u-1", {{"proc", "getaward"}, {"table", "alvetta"}, {"page", "2"}}},
  };
  for (const auto& c : cases) {
    setUserId(*pb, c.userId);
    std::size_t before = server.requestCount();
    pb->getInfo(2, c.sort);
    EXPECT_EQ(pb->sortType(), c.sort);
    finish();
    EXPECT_EQ(server.requests().at(before).form, c.form) << c.sort;
  }
  // The user id is still u-1 from the last case, yet the form below carries just the common id.
  withCommonId("c-1");
  pb->getInfo(0, "pop");
  finish();
  EXPECT_EQ(server.requests().back().form,
            (Fields{{"proc", "getinfo"}, {"sort", "pop"}, {"app_id", "alvetta"}, {"page", "0"}, {"count", "8"}, {"common_id", "c-1"}}))
      << "the common id stands for the user id";
}

TEST_F(PlatebookTest, TheLocalFlagPicksTheDevelopmentServersHandler) {
  // The flag changes the path alone: without it the handler lies under /sp, with it directly under
  // /app.
  for (bool local : {false, true}) {
    Platebook pb("alvetta", 6, 8, nullptr, ":orig", ":orig", std::nullopt, local);
    pb.getInfo(0, "new");
    finish();
    EXPECT_EQ(server.requests().back().path,
              local ? "/app/platebook/PlatebookHandler.php" : "/sp/app/platebook/PlatebookHandler.php");
  }
}

TEST_F(PlatebookTest, ExtraFieldsFillOnlyEmptyZeroOrFalseOnes) {
  auto pb = make();
  // The page asked for is 0, which counts as empty, so 5 takes its place. The sort and the count
  // are already set, so "pop" and 1 are dropped. The field the form lacks is added at its end.
  pb->getInfo(0, "new", rt::Value::Map{{"sort", "pop"}, {"page", 5}, {"count", 1}, {"extra", "x"}});
  finish();
  EXPECT_EQ(server.requests().back().form,
            (Fields{{"proc", "getinfo"}, {"sort", "new"}, {"app_id", "alvetta"}, {"page", "5"}, {"count", "8"}, {"extra", "x"}}));
}

TEST_F(PlatebookTest, EveryRequestEndsInExactlyOneEvent) {
  auto pb = make();
  // Carries an id because good, report and remove refuse an entry without one, and then no event
  // would come.
  const rt::Value entry = entries(R"({"id":"e1","media_id":"m1","thumb_id":"t1"})");
  struct Request {
    const char* proc;
    std::function<void()> send;
    const char *success, *failure;
  } requests[] = {
      {"getinfo", [&] { pb->getInfo(0, "new"); }, Platebook::EVENT_GETINFO, Platebook::EVENT_GETINFO_FAILED},
      {"getaward", [&] { pb->getInfo(0, "award"); }, Platebook::EVENT_GETINFO, Platebook::EVENT_GETINFO_FAILED},
      {"good", [&] { pb->addGood(entry); }, Platebook::EVENT_GOOD, Platebook::EVENT_GOOD_FAILED},
      {"report", [&] { pb->report(entry); }, Platebook::EVENT_REPORTED, Platebook::EVENT_REPORT_FAILED},
      {"remove", [&] { pb->remove(entry); }, Platebook::EVENT_REMOVED, Platebook::EVENT_REMOVE_FAILED},
  };
  for (const auto& r : requests) {
    std::string proc = r.proc;
    struct Outcome {
      const char* name;
      // The success answer has both a list and an id, so one text serves each proc; the others
      // lack or spoil one thing at a time.
      Reply reply;
      const char* event;
    } outcomes[] = {
        {"success", Reply(200, R"({"result":true,"proc":")" + proc + R"(","data":[],"id":"e1"})"), r.success},
        {"result false", Reply(200, R"({"result":false,"proc":")" + proc + R"(","text":"no"})"), r.failure},
        {"no result", Reply(200, R"({"proc":")" + proc + R"("})"), r.failure},
        {"no proc", Reply(200, R"({"result":true,"data":[]})"), r.failure},
        {"another proc", Reply(200, R"({"result":true,"proc":"other","data":[]})"), r.failure},
        {"invalid JSON", Reply(200, R"({"result":tru)"), r.failure},
        {"empty", Reply(200, ""), r.failure},
        {"HTTP 500", Reply(500, "{}"), Platebook::EVENT_IOERROR},
        {"truncated", Reply(200, R"({"result":true,"proc":")" + proc + R"("})").truncated(), Platebook::EVENT_IOERROR},
    };
    for (const auto& o : outcomes) {
      events.clear();
      // Good is refused for an entry already marked, and the success case marks it. Without this
      // the later cases would send nothing. Report needs no such reset: its later cases expect an
      // event although the entry is already recorded.
      pb->save().data()["good"] = rt::Value::Map{};
      answer(proc, o.reply);
      r.send();
      finish();
      EXPECT_EQ(events, std::vector<std::string>{o.event}) << proc << ": " << o.name;
    }
  }
}

TEST_F(PlatebookTest, ListAnswers) {
  auto pb = make();
  answerOk("getinfo", R"("data":[{"id":1}],"page":0,"numPage":3,"title":"新着")");
  pb->getInfo(0, "new");
  finish();
  ASSERT_EQ(events, std::vector<std::string>{Platebook::EVENT_GETINFO});
  EXPECT_EQ(lastData.at("numPage").asInt(), 3);
  EXPECT_EQ(lastData.at("title").asString(), "新着");

  events.clear();
  // The answer says true but has no data. A list without its entries is a failure, and the
  // callback gets null instead of the partial answer.
  answerOk("getinfo", R"("page":0)");
  pb->getInfo(0, "new");
  finish();
  EXPECT_EQ(events, std::vector<std::string>{Platebook::EVENT_GETINFO_FAILED});
  EXPECT_TRUE(trace.contains("no info"));
  EXPECT_TRUE(lastData.isNull());
}

TEST_F(PlatebookTest, GoodAndReportAreRememberedByEntryId) {
  auto pb = make();
  // A number as id, a text as id, and an entry with none.
  const rt::Value page = entries(R"([{"id":42},{"id":"e2"},{"media_id":"m3"}])");
  answerOk("good", R"("id":42)");
  EXPECT_FALSE(pb->doneGood(page.at(0)));
  ASSERT_TRUE(pb->addGood(page.at(0)));
  finish();
  EXPECT_EQ(requestsOf("good").at(0).form, (Fields{{"proc", "good"}, {"app_id", "alvetta"}, {"id", "42"}}));
  EXPECT_TRUE(pb->doneGood(page.at(0)));
  EXPECT_FALSE(pb->doneGood(page.at(1)));
  // Turned down from the local record, without asking the server; the request count below stays at
  // 1.
  EXPECT_FALSE(pb->addGood(page.at(0))) << "one good per entry";
  finish();
  EXPECT_EQ(requestsOf("good").size(), 1u);

  answerOk("report");  // without an id: the one asked about
  ASSERT_TRUE(pb->report(page.at(1)));
  finish();
  EXPECT_TRUE(pb->reported(page.at(1)));
  SaveData stored(SaveData::DIR_LIBRARY, "alvetta_net.dat");
  stored.read();
  // The number 42 is kept under the text "42", so ids of both kinds serve as keys.
  EXPECT_TRUE(stored.data().at("good").has("42"));
  EXPECT_TRUE(stored.data().at("report").has("e2"));

  answer("good", Reply(200, R"({"result":false,"proc":"good","text":"closed"})"));
  ASSERT_TRUE(pb->addGood(page.at(1)));
  finish();
  EXPECT_FALSE(pb->doneGood(page.at(1))) << "the record changes only on success";
  EXPECT_TRUE(trace.contains("closed"));
  // Index 5 lies past the three entries. It must be treated like an entry without an id and not
  // bring the test down.
  for (const rt::Value& nameless : {page.at(2), page.at(5)}) {
    EXPECT_FALSE(pb->addGood(nameless)) << "an entry without an id";
    EXPECT_FALSE(pb->report(nameless));
    EXPECT_FALSE(pb->remove(nameless));
  }
  finish();
  // The two are the accepted good for 42 and the one the server turned down for e2; the calls
  // without an id added none.
  EXPECT_EQ(requestsOf("good").size(), 2u);
  EXPECT_EQ(requestsOf("report").size(), 1u);
  EXPECT_TRUE(requestsOf("remove").empty());
}

TEST_F(PlatebookTest, RemoveNamesTheUser) {
  auto pb = make();
  const rt::Value entry = entries(R"({"id":"e1"})");
  answerOk("remove");
  pb->remove(entry);
  finish();
  // The user id is sent even when empty, unlike in the forms for lists and uploads.
  EXPECT_EQ(requestsOf("remove").at(0).form, (Fields{{"proc", "remove"}, {"app_id", "alvetta"}, {"id", "e1"}, {"user_id", ""}}));
  withCommonId("c-1");
  pb->remove(entry);
  finish();
  // Here the common id is added next to the user id and does not replace it.
  EXPECT_EQ(requestsOf("remove").at(1).form,
            (Fields{{"proc", "remove"}, {"app_id", "alvetta"}, {"id", "e1"}, {"user_id", ""}, {"common_id", "c-1"}}));
  EXPECT_EQ(events, (std::vector<std::string>{Platebook::EVENT_REMOVED, Platebook::EVENT_REMOVED}));
}

TEST_F(PlatebookTest, AnEmptyIdIsNobodys) {
  auto pb = make();
  // Entry 0 has both ids but empty, entry 4 has neither, and the others have one each. An empty id
  // on both sides must not count as a match, or a new user would own every unnamed entry.
  const rt::Value page =
      entries(R"([{"user_id":"","common_id":""},{"user_id":"u-1"},{"common_id":"c-1"},{"common_id":"c-2"},{}])");
  EXPECT_FALSE(pb->isMine(page.at(0))) << "no user id and no common id yet";
  EXPECT_FALSE(pb->isMine(page.at(4)));
  setUserId(*pb, "u-1");
  EXPECT_TRUE(pb->isMine(page.at(1)));
  EXPECT_FALSE(pb->isMine(page.at(0)));
  withCommonId("c-1");
  EXPECT_TRUE(pb->isMine(page.at(2)));
  EXPECT_FALSE(pb->isMine(page.at(3)));
  // Asked again now that both ids are known: the empty ones still match nothing.
  EXPECT_FALSE(pb->isMine(page.at(0)));
  // Index 9 is past the end and belongs to nobody.
  EXPECT_FALSE(pb->isMine(page.at(9)));
}

TEST_F(PlatebookTest, PagesWrapAround) {
  auto pb = make();
  // Requests travel side by side, so each is awaited before the next.
  auto asked = [&](const std::function<void()>& turn) {
    turn();
    finish();
    auto r = requestsOf("getinfo").back();
    return r.field("sort") + r.field("page");
  };
  EXPECT_EQ(asked([&] { pb->nextPage(); }), "new0") << "no list yet: page count 0";
  // Page 0 steps back to the last page, which is the count less one; with a count of 0 that is -1.
  EXPECT_EQ(asked([&] { pb->prevPage(); }), "new-1");
  pb->updatePage(entries("[]"), 2, 3);
  EXPECT_EQ(asked([&] { pb->nextPage(); }), "new0");
  // Still counted from page 2: the request sent by nextPage did not move the current page, only
  // updatePage does here.
  EXPECT_EQ(asked([&] { pb->prevPage(); }), "new1");
  pb->updatePage(entries("[]"), 0, 3);
  EXPECT_EQ(asked([&] { pb->getInfo(0, "pop"); }), "pop0");
  // From page 0 of 3 back to the last one, 2. The sort chosen by the call above stays in force,
  // for the cases below as well.
  EXPECT_EQ(asked([&] { pb->prevPage(); }), "pop2");
  EXPECT_EQ(asked([&] { pb->reloadInfo(); }), "pop0");

  // Page numbers as an answer may carry them: held to an int's range, and no step past it.
  struct Case {
    const char* answer;
    const char* text;
    const char* next;
    const char* prev;
  } cases[] = {
      {R"({"page":1,"numPage":3})", "2 / 3", "pop2", "pop0"},
      {R"({"page":2147483647,"numPage":1})", "2147483648 / 1", "pop0", "pop2147483646"},
      {R"({"page":4294967297,"numPage":"3"})", "2147483648 / 3", "pop0", "pop2147483646"},
      {R"({"page":1e30,"numPage":-1e30})", "2147483648 / -2147483648", "pop0", "pop2147483646"},
      {R"({"page":-2147483648,"numPage":-2147483648})", "-2147483647 / -2147483648", "pop0", "pop-2147483648"},
  };
  auto page = std::make_shared<rt::TextField>();
  pb->setSocialObjects({}, {}, page);
  for (auto& c : cases) {
    // The shown number is the page plus one and may go past an int: 2147483647 shows as
    // 2147483648. A page of 4294967297 is held at 2147483647 and does not wrap round to 1, and a
    // count given as the text "3" is read as 3. At the lowest page, stepping back stays where it
    // is.
    pb->updatePageFrom(entries(c.answer));
    EXPECT_EQ(page->text(), c.text) << c.answer;
    EXPECT_EQ(asked([&] { pb->nextPage(); }), c.next) << c.answer;
    EXPECT_EQ(asked([&] { pb->prevPage(); }), c.prev) << c.answer;
  }
}

TEST_F(PlatebookTest, UpdatePageFillsTheCellsAndLoadsThumbnailsInTurn) {
  // The rectangle is larger than the 20 by 10 pictures and of another shape, so the fitting can be
  // seen in both directions.
  auto pb = make(8, rt::Rect{0, 0, 100, 80});
  std::vector<std::shared_ptr<rt::Container>> cells;
  std::vector<std::shared_ptr<rt::TextField>> goods;
  for (int i = 0; i < 8; ++i) {
    cells.push_back(std::make_shared<rt::Sprite>());
    cells.back()->addChild(std::make_shared<rt::Sprite>());  // what the previous page showed
    goods.push_back(std::make_shared<rt::TextField>());
  }
  auto page = std::make_shared<rt::TextField>();
  pb->setSocialObjects(cells, goods, page);
  // Three entries for eight cells: one with goods, one with none whose picture fails to load, and
  // one without a good count whose id holds characters that mean something in an address.
  pb->updatePage(entries(R"([{"thumb_id":"t1","good":5},{"thumb_id":"missing","good":0},{"thumb_id":"../t3?x#y"}])"), 0, 3);
  EXPECT_EQ(page->text(), "1 / 3");
  std::vector<std::string> shown;
  for (auto& g : goods) shown.push_back(g->text());
  // A count of 0 is shown as such; a dash means that the entry has no count or that the cell has
  // no entry.
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "0", "-", "-", "-", "-", "-", "-"}));
  // The first three cells each swap their old child for a new one. The other five are emptied, so
  // nothing of the previous page stays.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cells[i]->numChildren(), i < 3 ? 1 : 0) << i;
  EXPECT_EQ(pb->currentData().size(), 3u);
  EXPECT_EQ(pb->getData(2)->at("thumb_id").asString(), "../t3?x#y");
  EXPECT_EQ(pb->getData(3), nullptr);

  rt::deliverLoads();
  std::vector<std::string> targets;
  for (auto& r : server.requests()) targets.push_back(r.target);
  // The slash, question mark and hash of the third id are escaped, which keeps the id one piece of
  // the path. The ending after it goes out as it is.
  EXPECT_EQ(targets, (std::vector<std::string>{"/media/t1.png:thumb", "/media/missing.png:thumb",
                                               "/media/..%2Ft3%3Fx%23y.png:thumb"}))
      << "one after another, in cell order, a failed one not stopping the rest";
  auto first = std::dynamic_pointer_cast<rt::Loader>(cells[0]->getChildAt(0));
  auto failed = std::dynamic_pointer_cast<rt::Loader>(cells[1]->getChildAt(0));
  auto third = std::dynamic_pointer_cast<rt::Loader>(cells[2]->getChildAt(0));
  ASSERT_TRUE(first && failed && third);
  // The width grows five times and the height eight times: the picture fills the rectangle and
  // does not keep its proportions.
  EXPECT_DOUBLE_EQ(first->width(), 100);
  EXPECT_DOUBLE_EQ(first->height(), 80);
  // The loader of the failed picture stays in its cell, just without content.
  EXPECT_EQ(failed->content(), nullptr);
  EXPECT_DOUBLE_EQ(third->width(), 100);

  // After this the client has no cells or text fields to fill, so the update to page 1 must leave
  // the text at page 0's "1 / 3".
  pb->clearSocialObjects();
  pb->updatePage(entries(R"([{"thumb_id":"t9"}])"), 1, 3);
  EXPECT_EQ(page->text(), "1 / 3") << "cells no longer lent are left alone";
  EXPECT_EQ(cells[0]->numChildren(), 1);
}

TEST_F(PlatebookTest, ANewPageDropsTheLoadsOfTheOldOne) {
  auto pb = make(2);
  std::vector<std::shared_ptr<rt::Container>> cells = {std::make_shared<rt::Sprite>(), std::make_shared<rt::Sprite>()};
  pb->setSocialObjects(cells, {}, nullptr);
  pb->updatePage(entries(R"([{"thumb_id":"old1"},{"thumb_id":"old2"}])"), 0, 2);
  // Follows with no wait in between, so the old page's loads cannot have finished.
  pb->updatePage(entries(R"([{"thumb_id":"new1"},{"thumb_id":"new2"}])"), 1, 2);
  rt::deliverLoads();
  std::vector<std::string> targets;
  for (auto& r : server.requests()) targets.push_back(r.target);
  // Thumbnails load one after another, so old2 had not been asked for when the page changed and
  // must never be. Nothing is said about old1, whose request may already have been on its way.
  EXPECT_EQ(std::count(targets.begin(), targets.end(), "/media/old2.png:thumb"), 0);
  EXPECT_EQ(std::count(targets.begin(), targets.end(), "/media/new2.png:thumb"), 1);
  for (auto& c : cells) {
    auto l = std::dynamic_pointer_cast<rt::Loader>(c->getChildAt(0));
    ASSERT_TRUE(l);
    EXPECT_NE(l->content(), nullptr);
  }
}

TEST_F(PlatebookTest, GetImageLoadsTheFullPicture) {
  auto pb = make();
  // No page yet, so there is no entry 0 to show.
  EXPECT_EQ(pb->getImage(0), nullptr);
  pb->updatePage(entries(R"([{"media_id":"m 1/2"},{"media_id":"missing"}])"), 0, 1);
  // The address alone has no ending; the one for full pictures is added when getImage loads it.
  EXPECT_EQ(pb->getImageURL("abc"), server.origin() + "/media/abc.png");
  auto image = pb->getImage(0);
  auto broken = pb->getImage(1);
  ASSERT_TRUE(image && broken);
  EXPECT_TRUE(image->loading());
  rt::deliverLoads();
  // The blank and the slash in the id are escaped, so "m 1/2" stays a single name in the path.
  EXPECT_EQ(image->url(), server.origin() + "/media/m%201%2F2.png:orig");
  ASSERT_NE(image->bitmapData(), nullptr);
  EXPECT_EQ(image->bitmapData()->width(), 20);
  // A picture that fails still gives a loader, with no content, and its address goes to the trace.
  EXPECT_EQ(broken->content(), nullptr);
  EXPECT_TRUE(trace.contains("missing.png:orig"));
}

TEST_F(PlatebookTest, AnswersApplyInTheOrderTheyArrive) {
  auto pb = make();
  const rt::Value page = entries(R"([{"id":"a"},{"id":"b"}])");
  // Holds the answer to the request that is sent first, so the second one overtakes it.
  answer("good", Reply(200, R"({"result":true,"proc":"good","id":"a"})").heldUntil("good"));
  answerOk("report", R"("id":"b")");
  pb->addGood(page.at(0));
  pb->report(page.at(1));
  // The report must have been handled before the good is released; otherwise the order would be a
  // matter of timing.
  ASSERT_TRUE(pumpUntil([&] { return events.size() == 1; }));
  server.release("good");
  finish();
  EXPECT_EQ(events, (std::vector<std::string>{Platebook::EVENT_REPORTED, Platebook::EVENT_GOOD}));
}

TEST_F(PlatebookTest, AClientGoneWithRequestsInFlightHearsNothing) {
  auto pb = make();
  answer("getinfo", Reply(200, R"({"result":true,"proc":"getinfo","data":[]})").heldUntil("go"));
  pb->getInfo(0, "new");
  // The request has to be at the server before the client goes, or the test would not cover an
  // answer that comes too late.
  ASSERT_TRUE(server.waitForRequests(1));
  pb.reset();
  server.release("go");
  finish();
  // The list belongs to the fixture and outlives the client, so a late callback would leave its
  // mark here.
  EXPECT_TRUE(events.empty());
}

TEST_F(PlatebookTest, PrizePageOpensPastTheParentalGate) {
  rt::Player player;
  auto browser = std::make_shared<rt::RecordingBrowser>();
  // Takes the place of the real browser and notes the addresses it is told to open. It is set for
  // the whole process, so a new one replaces it at the end and this test's record is not shared.
  rt::setBrowserBackend(browser);
  auto pb = make();
  pb->viewPrize();
  auto gate = rt::shownParentalGate();
  ASSERT_NE(gate, nullptr);
  // Solves the gate's question by typing its answer digit by digit on the stage; Enter then
  // confirms it.
  for (char c : std::to_string(gate->answer())) player.stage().keyPress(c);
  player.stage().keyPress(rt::keys::ENTER);
  // One address, opened once, and under the same origin as the other requests.
  EXPECT_EQ(browser->opened(), std::vector<std::string>{server.origin() + "/gallery/"});
  rt::setBrowserBackend(std::make_shared<rt::RecordingBrowser>());
}

}  // namespace
