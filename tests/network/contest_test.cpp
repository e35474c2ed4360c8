// Contest: the identity and contest procs against a scripted server, the one-shot flags, the
// contest record, and the daily limit on contest entries.
#include "service/Contest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/SaveData.h"
#include "network/Settings.h"
#include "runtime/http.h"
#include "service_fixture.h"

namespace {

using nettest::pumpUntil;
using nettest::pumpUntilIdle;
using nettest::Recorded;
using nettest::Reply;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The order matters: GetContestSubId answers with an index into this list, 1 for brisomel, and the
// user ids are sent in the same order.
const std::vector<std::string> TABLES = {"alvetta", "brisomel", "corvanti", "delphira"};

// Only the members of a JSON object, without its outer braces, so that they can be joined to the
// result and proc members of an answer. The address names a foreign host on purpose, to show that
// GetURL does not use it.
const char* RUNNING = R"("exists":true,"data":{"id":12,"table_name":"brisomel","title":"春のケーキ",)"
                      R"("url":"http://elsewhere.example/c","start_time":"2024-03-01 00:00:00",)"
                      R"("end_time":"2024-03-05 23:59:59"})";

// Reads the file anew each time, so the tests check what was written to disk and not what Contest
// holds in memory.
SaveData contestRecord() {
  SaveData rec(SaveData::DIR_LIBRARY, "fetelune_contest.dat");
  rec.read();
  return rec;
}

// Stands for a sub-game that has already stored its user id. It has to run before Contest::Init,
// which collects these ids.
void writeUserId(const std::string& table, const std::string& userId) {
  SaveData net(SaveData::DIR_LIBRARY, table + "_net.dat");
  net.data()["userId"] = userId;
  net.write();
}

// Milliseconds since 1970 of a UTC wall time.
double utcMs(int y, int mon, int d, int h, int min) {
  // tm counts years from 1900 and months from 0. timegm reads the fields as UTC whatever TZ says,
  // so the results hold inside CentralEuropeanTime too: utcMs(2024, 3, 5, 23, 0) is local midnight
  // at the start of 6 March there.
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mon - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = min;
  return double(timegm(&t)) * 1000;
}

// Central European time with its daylight-saving rule, without relying on a zone database.
class CentralEuropeanTime {
 public:
  CentralEuropeanTime() {
    // The value is copied, because the pointer from getenv may not outlive the setenv below.
    // hadTz_ keeps an unset TZ apart from an empty one.
    if (const char* tz = std::getenv("TZ")) saved_ = tz, hadTz_ = true;
    // In this notation -1 means one hour ahead of UTC. Summer time runs from the last Sunday in
    // March to the last Sunday in October, when it ends at 3:00 local time.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // Makes the C library take up the changed TZ.
    tzset();
  }
  ~CentralEuropeanTime() {
    if (hadTz_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string saved_;
  bool hadTz_ = false;
};

// init and running each wait until the network is idle, so the answer has been applied, or has
// failed, when they return.
class ContestTest : public nettest::ServiceTest {
 protected:
  // A test that scripts no getcommonid answer gets a failure here and goes on with an empty common
  // id. Contest still counts as initialised.
  void init() {
    Contest::Init("fetelune", TABLES);
    ASSERT_TRUE(pumpUntilIdle());
  }
  // Scripts the getcontest answer, asks for it and waits. An answer that is applied leaves the
  // contestUpdated flag raised until someone reads it.
  void running(const std::string& members) {
    answerOk("getcontest", members);
    Contest::GetInfo();
    ASSERT_TRUE(pumpUntilIdle());
  }
};

// Of the four sub-games, brisomel has an empty id and corvanti has no file, so only alvetta and
// delphira are sent, ahead of proc and app_id. The space in "ud 1" checks that form encoding keeps
// the value whole.
TEST_F(ContestTest, FreshInstallAsksForTheCommonIdWithEverySubGamesUserId) {
  writeUserId("alvetta", "ua");
  writeUserId("brisomel", "");
  writeUserId("delphira", "ud 1");
  answerOk("getcommonid", R"("common_id":"c-1")");
  EXPECT_FALSE(Contest::initialized());
  init();
  EXPECT_TRUE(Contest::initialized());
  auto sent = requestsOf("getcommonid");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].form, (Fields{{"alvetta", "ua"}, {"delphira", "ud 1"}, {"proc", "getcommonid"}, {"app_id", "fetelune"}}));
  EXPECT_EQ(sent[0].path, "/sp/app/platebook/PlatebookHandler.php");
  EXPECT_EQ(Contest::commonId(), "c-1");
  EXPECT_EQ(contestRecord().data().at("commonId").asString(), "c-1");

  Contest::Init("fetelune", TABLES);  // a second start in the same run does nothing
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ContestTest, WithoutUserIdsOnlyProcAndAppIdAreSent) {
  init();
  ASSERT_EQ(requestsOf("getcommonid").size(), 1u);
  EXPECT_EQ(requestsOf("getcommonid")[0].form, (Fields{{"proc", "getcommonid"}, {"app_id", "fetelune"}}));
  EXPECT_EQ(Contest::commonId(), "") << "the unscripted answer is a failure";
}

TEST_F(ContestTest, AStoredCommonIdIsNeverAskedForAgain) {
  // Written before init, because Init takes both the id and the name from this record, and a
  // stored id makes the request needless.
  SaveData rec(SaveData::DIR_LIBRARY, "fetelune_contest.dat");
  rec.data()["commonId"] = "c-9";
  rec.data()["userName"] = "みるく";
  rec.write();
  init();
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(Contest::commonId(), "c-9");
  EXPECT_EQ(Contest::userName(), "みるく");
}

TEST_F(ContestTest, RunningContestForTheOpenSubGame) {
  init();
  Contest::InitSub("brisomel");
  running(RUNNING);
  EXPECT_TRUE(Contest::existsContestInfo());
  EXPECT_TRUE(Contest::isHeld());
  EXPECT_EQ(Contest::id(), 12);
  EXPECT_EQ(Contest::table(), "brisomel");
  EXPECT_EQ(Contest::title(), "春のケーキ");
  EXPECT_EQ(Contest::start(), "2024-03-01 00:00:00");
  EXPECT_EQ(Contest::end(), "2024-03-05 23:59:59");
  EXPECT_EQ(requestsOf("getcontest").at(0).form, (Fields{{"proc", "getcontest"}, {"app_id", "fetelune"}}));
  // The page comes from our own server, whatever address the answer names.
  EXPECT_EQ(Contest::GetURL(), server.origin() + "/sp/app/platebook/contest/fetelune_12");
  // The index depends on the list passed in: brisomel is second in TABLES, and a list without it
  // gives -1.
  EXPECT_EQ(Contest::GetContestSubId(TABLES), 1);
  EXPECT_EQ(Contest::GetContestSubId({"alvetta", "corvanti"}), -1);
  EXPECT_TRUE(Contest::contestUpdated());
  EXPECT_FALSE(Contest::contestUpdated()) << "the flag clears when read";

  // Opening another sub-game changes isHeld at once, with no new getcontest, since the contest's
  // table is compared with the open sub-game.
  Contest::InitSub("alvetta");
  EXPECT_FALSE(Contest::isHeld()) << "the contest is for another sub-game";
  Contest::InitSub("brisomel");

  // This answer only withdraws the contest. It still raises the flag, as the screen has something
  // new to show, while id and table keep their old values and so cannot tell whether a contest
  // runs.
  running(R"("exists":false)");
  EXPECT_FALSE(Contest::existsContestInfo());
  EXPECT_FALSE(Contest::isHeld());
  EXPECT_EQ(Contest::table(), "brisomel") << "the last contest's fields stay";
  EXPECT_EQ(Contest::id(), 12);
  EXPECT_TRUE(Contest::contestUpdated());
}

// endYMD is the text before the space, and month and date are its second and third parts between
// dashes, leading zeros kept. Parts that are missing come back empty, as the date does for
// "2024-03".
TEST_F(ContestTest, EndDateFields) {
  init();
  struct Case {
    const char* end;
    const char *ymd, *month, *date;
  } cases[] = {
      {"2024-12-31 23:59:59", "2024-12-31", "12", "31"},
      {"2024-03-05 10:00", "2024-03-05", "03", "05"},
      {"2024-03", "2024-03", "03", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    running(R"("exists":true,"data":{"id":1,"table_name":"alvetta","end_time":")" + std::string(c.end) + "\"}");
    EXPECT_EQ(Contest::endYMD(), c.ymd) << c.end;
    EXPECT_EQ(Contest::endMonth(), c.month) << c.end;
    EXPECT_EQ(Contest::endDate(), c.date) << c.end;
  }
}

TEST_F(ContestTest, BadAnswersChangeNothing) {
  init();
  Contest::InitSub("brisomel");
  // The starting point is a held contest whose flag has been read. Most of the bad answers carry
  // "exists":false, so applying one would be seen as isHeld turning false or the flag rising
  // again.
  running(RUNNING);
  ASSERT_TRUE(Contest::contestUpdated());
  // The stall limit of 300 ms lets the hanging case end quickly. The Http object is shared by the
  // whole process, so the defaults are put back after the loop.
  rt::Http::shared().setTimeouts(std::chrono::seconds(5), std::chrono::milliseconds(300));
  struct Case {
    const char* name;
    Reply reply;
    // A part of the expected trace line. Answers refused for their content name the proc that was
    // asked for, even when the body names another or none; transport failures and the 500 give the
    // IO error line.
    const char* traced;
  } cases[] = {
      {"result false", Reply(200, R"({"result":false,"proc":"getcontest","exists":false})"),
       "Contest: EVENT_POST_COMPLETE: Failure (getcontest)"},
      {"no result", Reply(200, R"({"proc":"getcontest","exists":false})"),
       "Contest: EVENT_POST_COMPLETE: Failure (getcontest)"},
      {"no proc", Reply(200, R"({"result":true,"exists":false})"), "(getcontest)"},
      {"another proc", Reply(200, R"({"result":true,"proc":"getsub","contest_list":[]})"), "(getcontest)"},
      {"invalid JSON", Reply(200, R"({"result":true,"proc":"getcontest",)"), "(getcontest)"},
      {"not an object", Reply(200, "[true]"), "(getcontest)"},
      {"empty body", Reply(200, ""), "(getcontest)"},
      {"HTTP 500", Reply(500, R"({"result":true,"proc":"getcontest","exists":false})"), "Contest: IO error."},
      {"truncated", Reply(200, R"({"result":true,"proc":"getcontest","exists":false})").truncated(),
       "Contest: IO error."},
      {"hanging", Reply(200, "{}").heldUntil("never"), "Contest: IO error."},
  };
  for (const auto& c : cases) {
    // One capture for each case, hiding the fixture's own, so that a line traced for an earlier
    // case cannot satisfy this one.
    nettest::TraceCapture trace;
    answer("getcontest", c.reply);
    Contest::GetInfo();
    ASSERT_TRUE(pumpUntilIdle()) << c.name;
    EXPECT_TRUE(trace.contains(c.traced)) << c.name;
    EXPECT_FALSE(Contest::contestUpdated()) << c.name;
    EXPECT_TRUE(Contest::isHeld()) << c.name;
    EXPECT_EQ(Contest::id(), 12) << c.name;
  }
  rt::Http::shared().setTimeouts(rt::Http::DEFAULT_CONNECT_TIMEOUT, rt::Http::DEFAULT_STALL_TIMEOUT);
}

TEST_F(ContestTest, ContestListOfTheOpenSubGame) {
  EXPECT_TRUE(Contest::contestList().isNull()) << "null before the first sub-game";
  init();
  answerOk("getsub", R"("contest_list":[{"id":1},{"id":2},{"id":3}])");
  Contest::InitSub("corvanti");
  // InitSub replaces the null at once with an empty array, so a caller can tell "asked, no answer
  // yet" from "no list".
  EXPECT_TRUE(Contest::contestList().isArray());
  EXPECT_EQ(Contest::contestList().size(), 0u) << "empty until the answer";
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_EQ(requestsOf("getsub").at(0).form, (Fields{{"proc", "getsub"}, {"table", "corvanti"}}));
  EXPECT_EQ(Contest::contestList().size(), 3u);
  EXPECT_TRUE(Contest::subUpdated());
  EXPECT_FALSE(Contest::subUpdated());

  // An answer with no contest_list member is still a success: it raises the flag but turns the
  // list back to null, not to an empty array.
  answerOk("getsub");
  Contest::InitSub("corvanti");
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_TRUE(Contest::contestList().isNull()) << "an answer without a list leaves none";
  EXPECT_TRUE(Contest::subUpdated());
}

TEST_F(ContestTest, AListForASubGameNoLongerOpenIsDropped) {
  init();
  // alvetta's answer is held back while brisomel's goes out at once. The lists have one and two
  // items, so the size tells whose list was applied.
  answer("getsub", [](const Recorded& r) {
    std::string list = r.field("table") == "alvetta" ? "[1]" : "[1,2]";
    Reply reply(200, R"({"result":true,"proc":"getsub","contest_list":)" + list + "}");
    return r.field("table") == "alvetta" ? reply.heldUntil("alvetta") : reply;
  });
  Contest::InitSub("alvetta");
  Contest::InitSub("brisomel");
  // Waiting this way also reads, and so clears, the flag. The check at the end therefore shows
  // that the late answer did not raise it again.
  ASSERT_TRUE(pumpUntil([] { return Contest::subUpdated(); }));
  server.release("alvetta");
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_EQ(Contest::contestList().size(), 2u);
  EXPECT_FALSE(Contest::subUpdated());
}

TEST_F(ContestTest, AnswersApplyInTheOrderTheyArrive) {
  init();
  // The contest is asked for first but answered last. Nothing may rely on answers coming in the
  // order of the requests.
  answer("getcontest", Reply(200, std::string(R"({"result":true,"proc":"getcontest",)") + RUNNING + "}").heldUntil("contest"));
  answerOk("getsub", R"("contest_list":[])");
  Contest::GetInfo();
  Contest::InitSub("brisomel");
  ASSERT_TRUE(pumpUntil([] { return Contest::subUpdated(); }));
  // The sub-game's list has been applied by now while the contest answer is still held, so neither
  // waits for the other.
  EXPECT_FALSE(Contest::contestUpdated());
  server.release("contest");
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_TRUE(Contest::contestUpdated());
  EXPECT_TRUE(Contest::isHeld());
}

TEST_F(ContestTest, UserNameIsWhatTheServerConfirms) {
  answerOk("getcommonid", R"("common_id":"c-1")");
  init();
  answerOk("getuserinfo", R"("data":{"user_name":"みるく"})");
  Contest::GetUserInfo();
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_EQ(requestsOf("getuserinfo").at(0).form,
            (Fields{{"proc", "getuserinfo"}, {"app_id", "fetelune"}, {"common_id", "c-1"}}));
  EXPECT_EQ(Contest::userName(), "みるく");
  EXPECT_TRUE(Contest::userUpdated());
  EXPECT_FALSE(Contest::userUpdated());

  answerOk("setusername", R"("user_name":"ここあ")");
  // The name goes out as typed, with its trailing spaces, but what is kept and saved is the
  // trimmed form in the server's answer.
  Contest::SetUserName("ここあ  ");
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_EQ(requestsOf("setusername").at(0).form,
            (Fields{{"proc", "setusername"}, {"app_id", "fetelune"}, {"common_id", "c-1"}, {"user_name", "ここあ  "}}));
  EXPECT_EQ(Contest::userName(), "ここあ");
  EXPECT_EQ(contestRecord().data().at("userName").asString(), "ここあ");
  EXPECT_FALSE(Contest::userUpdated()) << "a confirmed new name raises no flag";

  // Neither a refused name nor a user record without user_name may touch the name already held or
  // raise the flag.
  answer("setusername", Reply(200, R"({"result":false,"proc":"setusername","text":"too long"})"));
  Contest::SetUserName("ながいなまえ");
  answerOk("getuserinfo", R"("data":{})");
  Contest::GetUserInfo();
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_EQ(Contest::userName(), "ここあ");
  EXPECT_FALSE(Contest::userUpdated());
}

TEST_F(ContestTest, GetUserInfoWithoutACommonIdSendsItEmpty) {
  init();
  Contest::GetUserInfo();
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_EQ(requestsOf("getuserinfo").at(0).form,
            (Fields{{"proc", "getuserinfo"}, {"app_id", "fetelune"}, {"common_id", ""}}));
}

TEST_F(ContestTest, UploadedWaitsForTheNextLocalMidnight) {
  CentralEuropeanTime zone;
  // Before the clocks go forward, 22:30 UTC is 23:30 local, and 24 hours on would be 00:30 on 1
  // April, past all of 31 March. On the day they go back, 22:30 UTC is 00:30, and 24 hours on is
  // only 23:30 the same day.
  struct Case {
    const char* name;
    double now, midnight;
  } cases[] = {
      {"23:59 on 5 March", utcMs(2024, 3, 5, 22, 59), utcMs(2024, 3, 5, 23, 0)},
      {"noon", utcMs(2024, 3, 5, 11, 0), utcMs(2024, 3, 5, 23, 0)},
      {"just after midnight", utcMs(2024, 3, 5, 23, 0) + 1, utcMs(2024, 3, 6, 23, 0)},
      // A 23-hour day follows: 24 hours on would skip it.
      {"23:30 before the clocks go forward", utcMs(2024, 3, 30, 22, 30), utcMs(2024, 3, 30, 23, 0)},
      // The 25-hour day itself: 24 hours on is still the same date.
      {"00:30 on the day the clocks go back", utcMs(2024, 10, 26, 22, 30), utcMs(2024, 10, 27, 23, 0)},
  };
  double now = 0;
  // The source reads now by reference, so assigning to it moves the app's clock. It is set once
  // for all rows, which rely on it outlasting Contest::Reset.
  Contest::setDateSource([&] { return now; });
  for (const auto& c : cases) {
    // Both the state in memory and the file have to go. Without the reset Init would do nothing
    // the second time, and a file left behind would bring back the previous row's uploadableDate.
    Contest::Reset();
    std::filesystem::remove(root / "library" / "fetelune_contest.dat");
    now = c.now;
    init();
    EXPECT_TRUE(Contest::isUploadable()) << c.name << ": a fresh record allows an entry at once";
    Contest::Uploaded();
    EXPECT_EQ(contestRecord().data().at("uploadableDate").asDate().ms, c.midnight) << c.name;
    EXPECT_FALSE(Contest::isUploadable()) << c.name;
    // The limit is exact: one millisecond before midnight still refuses, midnight itself allows.
    now = c.midnight - 1;
    EXPECT_FALSE(Contest::isUploadable()) << c.name;
    now = c.midnight;
    EXPECT_TRUE(Contest::isUploadable()) << c.name;
  }
}

// The running contest (brisomel's, to 23:59:59 local on 5 March) takes entries until its end by
// the app's clock, and none once the server says no contest runs.
TEST_F(ContestTest, AContestTakesEntriesUntilItsEnd) {
  // Has to be in place before any answer is read, as the contest's end time carries no zone and is
  // taken as local time.
  CentralEuropeanTime zone;
  // 23:59:59 local is 22:59:59 UTC in March. utcMs stops at minutes, so the 59 seconds are added
  // as 59000 ms.
  const double end = utcMs(2024, 3, 5, 22, 59) + 59000;
  double now = end - 1;
  Contest::setDateSource([&] { return now; });
  init();
  EXPECT_FALSE(Contest::takesEntryFor("brisomel")) << "no contest known yet";
  running(RUNNING);
  // The end itself no longer counts, so the last moment for an entry is end - 1. The table is
  // passed in, and no sub-game is opened in this test, so the answer does not depend on InitSub.
  struct Case {
    const char* name;
    double now;
    const char* table;
    bool takes;
  } cases[] = {
      {"a moment before its end", end - 1, "brisomel", true},
      {"at its end", end, "brisomel", false},
      {"a day later", end + 86400000, "brisomel", false},
      {"another sub-game", end - 1, "alvetta", false},
  };
  for (const auto& c : cases) {
    now = c.now;
    EXPECT_EQ(Contest::takesEntryFor(c.table), c.takes) << c.name;
  }

  // The clock goes back before the first contest's end, so a refusal after this could not come
  // from that time having passed.
  now = end - 1;
  running(R"("exists":true,"data":{"id":13,"table_name":"brisomel","end_time":"soon"})");
  EXPECT_TRUE(Contest::takesEntryFor("brisomel")) << "an end that cannot be read is the server's to judge";
  running(R"("exists":false)");
  // The table still matches and the clock is unchanged, so the refusal below can come only from
  // "exists":false.
  EXPECT_EQ(Contest::table(), "brisomel");
  EXPECT_FALSE(Contest::takesEntryFor("brisomel")) << "the server says it no longer runs";
}

// Without Init, both calls leave a trace line and send nothing, instead of queuing requests for
// later.
TEST_F(ContestTest, NothingIsSentBeforeInit) {
  Contest::InitSub("alvetta");
  Contest::GetInfo();
  ASSERT_TRUE(pumpUntilIdle());
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_TRUE(trace.contains("Contest: not initialised"));
}

}  // namespace
