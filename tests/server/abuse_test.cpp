// One caller cannot mint its way to many goods, or hide another child's picture: new common
// ids are rationed per address, goods and reports count a few times per address, and only
// reporters known for a day, one per address, count towards hiding.
#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "server_fixture.h"
#include "text.h"

namespace gallery::test {
namespace {

class AbuseTest : public ServerTest {
 protected:
  json vote(const std::string& proc, int64_t id, const std::string& commonId, const std::string& from) {
    httplib::Params form = {{"proc", proc}, {"app_id", "alvetta"}, {"id", std::to_string(id)}};
    if (!commonId.empty()) form.emplace("common_id", commonId);
    json a = post(form, from);
    EXPECT_EQ(a["result"], true) << proc << " from " << from << ": " << a.dump();
    EXPECT_EQ(a["id"], id);
    return a;
  }
  std::optional<json> listed(int64_t id) {
    json page = getInfo("alvetta", "new", 0, 50);
    for (auto& e : page["data"])
      if (e["id"] == id) return e;
    return std::nullopt;
  }
  // The lines of `admin reporters ID`, split at tabs.
  std::vector<std::vector<std::string>> reporters(int64_t id) {
    std::istringstream out(admin({"reporters", std::to_string(id)}));
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(out, line);) {
      auto& fields = lines.emplace_back();
      std::istringstream in(line);
      for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    }
    return lines;
  }
  static constexpr int64_t kTwoDays = 2 * 86400;
};

TEST_P(AbuseTest, AnAddressIsIssuedAFewNewIdsAnHourAndADay) {
  struct Case {
    const char* name;
    int64_t earlierAgo;  // seconds ago that `earlier` ids were issued to the address
    int earlier;
    int granted;  // new ids the address gets now (5 an hour, 20 a day by default)
  } cases[] = {
      {"five an hour", 0, 0, 5},
      {"those of two hours ago leave the hour free", 2 * 3600, 5, 5},
      {"twenty a day", 2 * 3600, 18, 2},
      {"those of yesterday count no more", 25 * 3600, 30, 5},
  };
  int n = 0;
  for (auto& c : cases) {
    std::string from = "127.0.0." + std::to_string(10 + n++);
    for (int i = 0; i < c.earlier; ++i) commonIdIssuedAgo(c.earlierAgo, from);
    std::set<std::string> ids;
    for (int i = 0; i < c.granted; ++i) ids.insert(newCommonId({{"alvetta", from + "-kid" + std::to_string(i)}}, from));
    EXPECT_EQ(ids.size(), size_t(c.granted)) << c.name;
    json refused = post({{"proc", "getcommonid"}, {"app_id", "fetelune"}, {"brisomel", from + "-late"}}, from);
    EXPECT_EQ(refused["result"], false) << c.name;
    EXPECT_EQ(refused["proc"], "getcommonid") << c.name;
    EXPECT_FALSE(refused.value("text", "").empty()) << c.name;
    // A child who already has an id finds it again: nothing new is issued.
    EXPECT_TRUE(ids.count(newCommonId({{"alvetta", from + "-kid0"}}, from))) << c.name;
  }
  EXPECT_FALSE(newCommonId({}, "127.0.0.99").empty());  // other addresses are not held back
}

TEST_P(AbuseTest, GoodsAndReportsCountAFewTimesPerAddressHoweverManyIds) {
  struct Case {
    const char* proc;
    std::function<size_t(int64_t)> counted;
  } cases[] = {
      {"good", [&](int64_t id) { return size_t(listed(id).value_or(json{{"good", -1}})["good"].get<int64_t>()); }},
      {"report", [&](int64_t id) { return reporters(id).size(); }},
  };
  int n = 0;
  for (auto& c : cases) {
    int64_t id = uploadOk("alvetta", {}, n);
    // Twenty real ids, issued to twenty addresses, all used from one.
    std::vector<std::string> ids;
    for (int i = 0; i < 20; ++i) ids.push_back(newCommonId({}, "127.0." + std::to_string(10 + n) + "." + std::to_string(i)));
    int sawCounted = 0;
    for (auto& cid : ids) sawCounted += vote(c.proc, id, cid, "127.0.0.2").value("counted", false);
    vote(c.proc, id, "", "127.0.0.2");  // the same address without an id
    EXPECT_EQ(c.counted(id), 3u) << c.proc;
    if (c.proc == std::string("good")) {
      EXPECT_EQ(sawCounted, 3);  // and the answers said which counted
    }
    vote(c.proc, id, ids[0], "127.0.0.3");  // an id counts once, from anywhere
    EXPECT_EQ(c.counted(id), 3u) << c.proc;
    vote(c.proc, id, "", "127.0.0.3");
    EXPECT_EQ(c.counted(id), 4u) << c.proc;
    ++n;
  }
}

TEST_P(AbuseTest, OnlyReportersKnownForADayOnDistinctAddressesHide) {
  enum Kind {
    kFresh,         // an id issued just now to the reporting address
    kYoung,         // an id issued 23 hours ago (elsewhere)
    kOld,           // an id issued two days ago (elsewhere)
    kKnownAddress,  // no id, as the app reports, from an address that was issued one two days ago
    kNoId,          // no id, from an address never seen before
    kFreshAtKnown,  // an id issued just now to an address that was issued one two days ago
  };
  struct Reporter {
    int address;  // 127.0.<case>.<address>
    Kind kind;
  };
  struct Case {
    const char* name;
    std::vector<Reporter> reporters;
    bool hidden;  // three counting reports hide an entry
  } cases[] = {
      {"three fresh ids from one address", {{1, kFresh}, {1, kFresh}, {1, kFresh}}, false},
      {"three fresh ids from three addresses", {{1, kFresh}, {2, kFresh}, {3, kFresh}}, false},
      {"three ids a little too young", {{1, kYoung}, {2, kYoung}, {3, kYoung}}, false},
      {"three old ids from one address", {{1, kOld}, {1, kOld}, {1, kOld}}, false},
      {"three new addresses without ids", {{1, kNoId}, {2, kNoId}, {3, kNoId}}, false},
      {"two old ids and a fresh one", {{1, kOld}, {2, kOld}, {3, kFresh}}, false},
      {"three old ids from three addresses", {{1, kOld}, {2, kOld}, {3, kOld}}, true},
      {"three known addresses without ids", {{1, kKnownAddress}, {2, kKnownAddress}, {3, kKnownAddress}}, true},
      {"a fresh id from a known address", {{1, kOld}, {2, kOld}, {3, kFreshAtKnown}}, true},
  };
  int n = 0, elsewhere = 0;
  for (auto& c : cases) {
    json up = upload("alvetta", {}, n);
    int64_t id = up["id"];
    for (auto& r : c.reporters) {
      std::string from = "127.0." + std::to_string(10 + n) + "." + std::to_string(r.address);
      std::string other = "192.0.2." + std::to_string(++elsewhere);
      std::string cid;
      if (r.kind == kFresh) cid = newCommonId({}, from);
      if (r.kind == kYoung) cid = commonIdIssuedAgo(23 * 3600, other);
      if (r.kind == kOld) cid = commonIdIssuedAgo(kTwoDays, other);
      if (r.kind == kKnownAddress || r.kind == kFreshAtKnown) commonIdIssuedAgo(kTwoDays, from);
      if (r.kind == kFreshAtKnown) cid = newCommonId({}, from);
      vote("report", id, cid, from);
    }
    EXPECT_EQ(!listed(id), c.hidden) << c.name;
    EXPECT_EQ(get("/media/" + up["media_id"].get<std::string>() + ".png")->status, c.hidden ? 404 : 200) << c.name;
    ++n;
  }
}

TEST_P(AbuseTest, TheAdminSeesWhoReportedWhatAndWhetherItCounted) {
  int64_t id = uploadOk("alvetta"), other = uploadOk("alvetta", {}, 1);
  std::string old = commonIdIssuedAgo(kTwoDays, "192.0.2.1"), fresh = newCommonId({}, "127.0.0.5");
  vote("report", id, old, "127.0.0.5");
  vote("report", id, fresh, "127.0.0.5");
  vote("report", id, "", "127.0.0.6");
  vote("report", other, old, "127.0.0.5");

  auto lines = reporters(id);
  ASSERT_EQ(lines.size(), 3u);
  std::map<std::string, std::vector<std::string>> byCaller;
  for (auto& l : lines) {
    ASSERT_EQ(l.size(), 5u) << ::testing::PrintToString(l);
    EXPECT_EQ(l[0], std::to_string(id));
    EXPECT_TRUE(isDateTime(l[1])) << l[1];
    byCaller[l[2] + " " + l[3]] = l;
  }
  EXPECT_EQ(byCaller.at(old + " 127.0.0.5")[4], "counts");
  EXPECT_EQ(byCaller.at(fresh + " 127.0.0.5")[4], "does not count");
  EXPECT_EQ(byCaller.at("- 127.0.0.6")[4], "does not count");
  EXPECT_EQ(reporters(other).size(), 1u);
  EXPECT_EQ(reporters(12345).size(), 0u);
  std::string all = admin({"reporters"});
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 4);
  EXPECT_NE(admin({"reports"}).find(std::to_string(id) + "\talvetta\tvisible\t"), std::string::npos);
  EXPECT_NE(admin({"reports"}).find("\t3 reports\t1 counting\n"), std::string::npos);
}

// Parallel requests (PostgreSQL runs them in parallel) cannot all pass one count.
TEST_P(AbuseTest, ParallelRequestsFromOneAddressStillMeetTheLimits) {
  int64_t id = uploadOk("alvetta");
  std::vector<std::string> ids;
  for (int i = 0; i < 12; ++i) ids.push_back(commonIdIssuedAgo(0, "192.0.2." + std::to_string(i)));
  auto inParallel = [&](auto request) {
    std::atomic<int> ok{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 12; ++i)
      threads.emplace_back([&, i] {
        httplib::Client c("127.0.0.1", port());
        c.set_interface("127.0.0.2");
        auto r = c.Post("/sp/app/platebook/PlatebookHandler.php", request(i));
        json a = r ? json::parse(r->body) : json::object();
        if (a.value("result", false) && a.value("counted", true)) ++ok;  // a good says whether it counted
      });
    for (auto& t : threads) t.join();
    return ok.load();
  };
  EXPECT_EQ(inParallel([](int) { return httplib::Params{{"proc", "getcommonid"}, {"app_id", "fetelune"}}; }), 5);
  EXPECT_EQ(inParallel([&](int i) {
              return httplib::Params{{"proc", "good"}, {"app_id", "alvetta"}, {"id", std::to_string(id)}, {"common_id", ids[i]}};
            }),
            3);
  EXPECT_EQ(listed(id).value()["good"], 3);
}

FETELUNE_ON_BOTH_DATABASES(AbuseTest);

// The limits are settings; 0 turns one off.
class AbuseSettingsTest : public AbuseTest {
 protected:
  std::vector<std::string> serverOptions() const override {
    return {"--list-cache-ms", "0", "--ids-per-hour", "2", "--ids-per-day", "0", "--votes-per-address", "1",
            "--reporter-age-hours", "0"};
  }
};

TEST_P(AbuseSettingsTest, LimitsFollowTheirOptions) {
  for (int i = 0; i < 30; ++i) commonIdIssuedAgo(2 * 3600, "127.0.0.2");  // no daily limit
  std::string a = newCommonId({}, "127.0.0.2"), b = newCommonId({}, "127.0.0.2");
  EXPECT_EQ(post({{"proc", "getcommonid"}, {"app_id", "fetelune"}}, "127.0.0.2")["result"], false);
  int64_t id = uploadOk("alvetta");
  EXPECT_EQ(vote("good", id, a, "127.0.0.2")["counted"], true);
  EXPECT_EQ(vote("good", id, b, "127.0.0.2")["counted"], false);
  // Any reporter counts at once now, still one per address.
  admin({"set", "report-threshold", "2"});
  vote("report", id, a, "127.0.0.2");
  vote("report", id, b, "127.0.0.2");
  EXPECT_TRUE(listed(id));
  vote("report", id, "", "127.0.0.3");
  EXPECT_FALSE(listed(id));
}

FETELUNE_ON_BOTH_DATABASES(AbuseSettingsTest);

}  // namespace
}  // namespace gallery::test
