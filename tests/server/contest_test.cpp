// Contests: getcontest, getsub, contest entries, the contest list and page, awards.
#include <thread>

#include "server_fixture.h"
#include "text.h"

namespace gallery::test {
namespace {

// Adds contest creation through the admin command to the server fixture. Each test is written once
// and run against both databases by the macro after the last ContestTest.
class ContestTest : public ServerTest {
 protected:
  // A contest running now (from yesterday to tomorrow) or one that ended last week.
  std::string createContest(const std::string& table, const std::string& title, bool running = true) {
    int64_t now = nowEpoch();
    // A running contest has a day of room on either side, so it cannot start late or end while a
    // test runs. An ended one lasted from fourteen to seven days ago.
    std::string start = localDateTime(running ? now - 86400 : now - 14 * 86400);
    std::string end = localDateTime(running ? now + 86400 : now - 7 * 86400);
    // The command prints the new contest's id and a line end. The line end is trimmed so that the
    // id can go straight into forms, URLs and comparisons.
    std::string out = admin({"contest-create", table, title, start, end});
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
};

TEST_P(ContestTest, GetContestTellsWhetherOneIsRunning) {
  json none = post({{"proc", "getcontest"}, {"app_id", "fetelune"}});
  ASSERT_EQ(none["result"], true);
  EXPECT_EQ(none["exists"], false);

  // The ended contest is there to be passed over: getcontest must report the running one made
  // after it.
  createContest("corvanti", "old one", false);
  std::string id = createContest("brisomel", "ケーキ コンテスト");
  json a = post({{"proc", "getcontest"}, {"app_id", "fetelune"}});
  ASSERT_EQ(a["exists"], true) << a.dump();
  json d = a["data"];
  // The answer holds the id as a number while the admin command printed text, so it is converted
  // before comparing.
  EXPECT_EQ(std::to_string(int64_t(d["id"])), id);
  EXPECT_EQ(d["table_name"], "brisomel");
  EXPECT_EQ(d["title"], "ケーキ コンテスト");
  EXPECT_TRUE(isDateTime(d["start_time"].get<std::string>()));
  EXPECT_TRUE(isDateTime(d["end_time"].get<std::string>()));
  EXPECT_EQ(d["url"], "http://127.0.0.1:" + std::to_string(port()) + "/sp/app/platebook/contest/fetelune_" + id);
  EXPECT_EQ(post({{"proc", "getcontest"}, {"app_id", "x"}})["result"], false);
}

TEST_P(ContestTest, GetSubListsPastAndRunningContestsOfOneTable) {
  createContest("alvetta", "first", false);
  createContest("alvetta", "second");
  createContest("delphira", "other");
  json a = post({{"proc", "getsub"}, {"table", "alvetta"}});
  ASSERT_EQ(a["result"], true);
  ASSERT_EQ(a["contest_list"].size(), 2u);
  // The contest created last comes first. Creation decides this and not the start time: in
  // FixedTimeTest an ended contest stands before the running one.
  EXPECT_EQ(a["contest_list"][0]["title"], "second");
  EXPECT_EQ(a["contest_list"][0]["running"], true);
  EXPECT_EQ(a["contest_list"][1]["running"], false);
  // A known table without contests succeeds with an empty list, while an unknown table is an
  // error.
  EXPECT_TRUE(post({{"proc", "getsub"}, {"table", "brisomel"}})["contest_list"].empty());
  EXPECT_EQ(post({{"proc", "getsub"}, {"table", "nope"}})["result"], false);
}

TEST_P(ContestTest, OneContestEntryPerCommonIdPerDay) {
  std::string id = createContest("alvetta", "カップケーキ");
  std::string past = createContest("alvetta", "over", false);
  std::string elsewhere = createContest("delphira", "chocolate");
  std::string kid = newCommonId(), other = newCommonId();

  json first = upload("alvetta", {{"common_id", kid}, {"contest_id", id}});
  ASSERT_EQ(first["result"], true) << first.dump();
  // Same child, same contest, same day: only the last argument differs from the first upload, and
  // the entry must still be refused.
  json again = upload("alvetta", {{"common_id", kid}, {"contest_id", id}}, 1);
  EXPECT_EQ(again["result"], false);
  EXPECT_NE(again.value("text", "").find("one contest entry a day"), std::string::npos) << again.dump();
  // Each form breaks one condition of an entry: the contest is still open, it belongs to the table
  // uploaded to, and the child has a common id.
  struct Case {
    const char* name;
    httplib::Params form;
  } refused[] = {
      {"ended contest", {{"common_id", other}, {"contest_id", past}}},
      {"contest of another sweet", {{"common_id", other}, {"contest_id", elsewhere}}},
      {"no common id", {{"user_id", "u"}, {"contest_id", id}}},
  };
  for (auto& c : refused) EXPECT_EQ(upload("alvetta", c.form)["result"], false) << c.name;
  // The same child was refused twice just above, so this also shows that a refused try does not
  // use up the day's entry.
  EXPECT_EQ(upload("alvetta", {{"common_id", other}, {"contest_id", id}})["result"], true);
  EXPECT_EQ(upload("alvetta", {{"common_id", kid}, {"contest_id", "-1"}})["result"], true);  // a normal upload is fine

  json list = getInfo("alvetta", "contest", 0, 8);
  EXPECT_EQ(list["title"], "カップケーキ");
  // The two entries are the first child's and the other child's. The list of new pictures has
  // three, as it also holds the normal upload, and the refused tries left nothing in either.
  EXPECT_EQ(list["data"].size(), 2u);
  EXPECT_EQ(getInfo("alvetta", "new", 0, 8)["data"].size(), 3u);
  EXPECT_TRUE(getInfo("brisomel", "contest", 0, 8)["data"].empty());
}

// Checking for an earlier entry and then inserting is not enough when requests overlap, as several
// can pass the check before one is stored. The database's unique key has to settle it, and the
// losers must get the same friendly text as a plain second try.
TEST_P(ContestTest, ConcurrentContestEntriesOfOneKidStillCountOnce) {
  std::string id = createContest("alvetta", "race");
  std::string kid = newCommonId();
  constexpr int kEntries = 30;
  std::vector<std::thread> threads;
  // The vector has its full size before any thread starts and each thread writes only its own
  // slot, so no lock is needed and no element moves.
  std::vector<json> answers(kEntries);
  for (int i = 0; i < kEntries; ++i)
    threads.emplace_back([&, i] {
      // Each thread has its own client, so the requests go over separate connections and can
      // overlap.
      httplib::Client c("127.0.0.1", port());
      auto r = c.Post("/sp/app/platebook/PlatebookHandler.php",
                      httplib::Params{{"proc", "upload"}, {"app_id", "alvetta"}, {"common_id", kid}, {"contest_id", id},
                                      {"image", sampleBase64(i % 4)}, {"thumbnail", sampleBase64(i % 4)}});
      // Parsing is told not to throw, because an exception leaving a thread function would end the
      // whole test program.
      answers[size_t(i)] = r ? json::parse(r->body, nullptr, false) : json();
    });
  // All threads must be joined before the answers are read, since the joins are what make their
  // writes visible here.
  for (auto& t : threads) t.join();
  // One wins; every other is told why, even when it lost the race at the unique key.
  int ok = 0;
  for (auto& a : answers) {
    if (a.value("result", false)) ++ok;
    else EXPECT_NE(a.value("text", "").find("one contest entry a day"), std::string::npos) << a.dump();
  }
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(getInfo("alvetta", "contest", 0, 8)["data"].size(), 1u);
}

TEST_P(ContestTest, ClosingWithWinnersFillsTheAwardListAndCrowns) {
  std::string id = createContest("alvetta", "winners");
  std::string winner = newCommonId();
  post({{"proc", "setusername"}, {"app_id", "fetelune"}, {"common_id", winner}, {"user_name", "ゆめ"}});
  int64_t w = uploadOk("alvetta", {{"common_id", winner}, {"contest_id", id}});
  // This picture is by the winner but not in the contest. It tells a crown given to the child from
  // one given to the winning entry only.
  int64_t later = uploadOk("alvetta", {{"common_id", winner}});
  uploadOk("alvetta", {{"common_id", newCommonId()}});  // another kid: no crown
  int64_t cake = uploadOk("brisomel");
  // The second argument is the exit status expected of the command. The refusal must leave the
  // contest open, or the proper closing on the next line would fail.
  admin({"contest-close", id, std::to_string(cake)}, 1);  // not an entry of this sweet
  admin({"contest-close", id, std::to_string(w)});

  json awards = post({{"proc", "getaward"}, {"table", "alvetta"}, {"page", "0"}});
  ASSERT_EQ(awards["result"], true) << awards.dump();
  EXPECT_EQ(awards["proc"], "getaward");
  ASSERT_EQ(awards["data"].size(), 1u);
  EXPECT_EQ(awards["data"][0]["id"], w);
  EXPECT_EQ(awards["data"][0]["user_name"], "ゆめ");
  EXPECT_EQ(awards["numPage"], 1);
  // The winner's every entry carries the crown count; other kids' do not.
  auto page = getInfo("alvetta", "new", 0, 8);  // kept: a loop over a temporary's member dangles
  for (auto& e : page["data"]) {
    int64_t eid = e["id"];
    // The comparison picks 1 for both of the winner's pictures, the contest entry and the later
    // one, and 0 for the other child's.
    EXPECT_EQ(e["alvetta_award"], eid == w || eid == later ? 1 : 0) << eid;
    EXPECT_NE(eid, cake);
  }
  // No awards yet is a success with an empty list. Only a table that does not exist gives a false
  // result.
  EXPECT_TRUE(post({{"proc", "getaward"}, {"table", "delphira"}, {"page", "0"}})["data"].empty());
  EXPECT_EQ(post({{"proc", "getaward"}, {"table", "x"}, {"page", "0"}})["result"], false);
  // A closed contest is no longer running.
  EXPECT_EQ(post({{"proc", "getcontest"}, {"app_id", "fetelune"}})["exists"], false);
}

TEST_P(ContestTest, ThePageIsFriendlyAndEscapesWhatUsersWrote) {
  // The title and, further down, the user name both carry markup, because the two reach the page
  // from different sources and each has to be escaped.
  std::string id = createContest("delphira", "<script>alert(1)</script> チョコ");
  std::string kid = newCommonId();
  post({{"proc", "setusername"}, {"app_id", "fetelune"}, {"common_id", kid}, {"user_name", "<b>ken</b>"}});
  json up = upload("delphira", {{"common_id", kid}, {"contest_id", id}});
  ASSERT_EQ(up["result"], true);
  auto r = get("/sp/app/platebook/contest/fetelune_" + id);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(r->body.find("width=600"), std::string::npos);
  EXPECT_NE(r->body.find("&lt;script&gt;alert(1)&lt;/script&gt; チョコ"), std::string::npos);
  // Finding the escaped title does not prove that the raw one is absent too, so both are checked.
  // This also means that the page cannot use a bare script tag of its own without failing here.
  EXPECT_EQ(r->body.find("<script>"), std::string::npos);
  EXPECT_NE(r->body.find("&lt;b&gt;ken&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(r->body.find("チョコレート"), std::string::npos);  // which sweet
  EXPECT_NE(r->body.find(up["thumb_id"].get<std::string>()), std::string::npos);
  // The paths are an id that does not exist, a wrong prefix before a real id, and a number with
  // text after it. The last decodes to "1 OR 1=1" and must be refused as a whole, not read as
  // contest 1.
  for (std::string bad : std::vector<std::string>{"/sp/app/platebook/contest/fetelune_999", "/sp/app/platebook/contest/other_" + id,
                          "/sp/app/platebook/contest/fetelune_1%20OR%201=1"})
    EXPECT_EQ(get(bad)->status, 404) << bad;
}

TEST_P(ContestTest, AdminRefusesBadContests) {
  // Exit status 2 stands for arguments that cannot be used: an unknown table, an end before the
  // start, and a start that is no date. A well-formed id that matches no contest gives 1 instead.
  admin({"contest-create", "nope", "t", "2024-01-01 00:00:00", "2024-02-01 00:00:00"}, 2);
  admin({"contest-create", "alvetta", "t", "2024-02-01 00:00:00", "2024-01-01 00:00:00"}, 2);
  admin({"contest-create", "alvetta", "t", "tomorrow", "2024-01-01 00:00:00"}, 2);
  admin({"contest-close", "12345"}, 1);
  // The empty list shows that none of the refused commands stored a contest before failing.
  EXPECT_EQ(admin({"contest-list"}), "");
}

FETELUNE_ON_BOTH_DATABASES(ContestTest);

// A server and a demo seed on a stopped clock long past: the contest runs from that day, takes
// entries by that day's rules, and the finished one lies a month before it, whatever day it is.
constexpr const char* kFixedTime = "2001-05-10 10:00:00";

// Runs the server with its clock fixed, so that the expected dates can be written out as
// constants.
class FixedTimeTest : public ServerTest {
 protected:
  // This replaces the fixture's own options, so the zero list cache time is given here again
  // beside the fixed time.
  std::vector<std::string> serverOptions() const override { return {"--list-cache-ms", "0", "--fixed-time", kFixedTime}; }
};

TEST_P(FixedTimeTest, TheDemoContestRunsByTheFixedDay) {
  // The admin command is given the fixed time as well, ahead of its command word. Without it the
  // seed would date the contests by the real day, and the server would find none running in 2001.
  admin({"--fixed-time", kFixedTime, "seed-demo"});
  json running = post({{"proc", "getcontest"}, {"app_id", "fetelune"}});
  ASSERT_EQ(running["exists"], true) << running.dump();
  EXPECT_EQ(running["data"]["start_time"], "2001-05-10 00:00:00");
  // The contest starts at midnight of the fixed day and ends with the last second of the day two
  // weeks later, so 10 May gives 24 May. The finished one has the same days in April.
  EXPECT_EQ(running["data"]["end_time"], "2001-05-24 23:59:59");
  json sub = post({{"proc", "getsub"}, {"table", "alvetta"}});
  ASSERT_EQ(sub["contest_list"].size(), 2u) << sub.dump();
  json past = sub["contest_list"][0];  // the newer row
  EXPECT_EQ(past["start_time"], "2001-04-10 00:00:00");
  EXPECT_EQ(past["end_time"], "2001-04-24 23:59:59");
  EXPECT_EQ(past["closed"], true);
  EXPECT_EQ(sub["contest_list"][1]["running"], true);

  std::string kid = newCommonId(), contest = std::to_string(int64_t(running["data"]["id"]));
  EXPECT_EQ(upload("alvetta", {{"common_id", kid}, {"contest_id", contest}})["result"], true);
  json again = upload("alvetta", {{"common_id", kid}, {"contest_id", contest}}, 1);
  // Both uploads fall on the same fixed day, so the limit of one entry a day applies by that clock
  // too.
  EXPECT_NE(again.value("text", "").find("one contest entry a day"), std::string::npos) << again.dump();
}

TEST_P(FixedTimeTest, OnlyMomentsThatExistAreTaken) {
  // The values lack a time, name a day that February does not have, use another separator, or are
  // a word. The second would pass a check of the format alone, so the date itself must be checked
  // against the calendar.
  for (const char* bad : {"2001-05-10", "2001-02-30 10:00:00", "2001-05-10T10:00:00", "yesterday"})
    admin({"--fixed-time", bad, "contest-list"}, 2);
  // The option without a value is refused too, with the same status as a bad one.
  admin({"--fixed-time"}, 2);
}

FETELUNE_ON_BOTH_DATABASES(FixedTimeTest);

}  // namespace
}  // namespace gallery::test
