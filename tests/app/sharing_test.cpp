// Online sharing, the parents' switch of the option panel: it turns only behind the parental
// gate, the app record keeps it across launches, and off, nothing at all leaves the app — no
// contest, name or identity request, no house-ad list — and the contest badge and bubble stay
// away. Turned on again, every one of them comes back.
#include <gtest/gtest.h>

#include <algorithm>

#include "app_fixture.h"
#include "core/OnlineSharing.h"
#include "core/SaveData.h"
#include "gate_probe.h"
#include "network/Settings.h"
#include "runtime/movie_clip.h"

namespace apptest {
namespace {

struct SharingTest : AppTest {
  void SetUp() override {
    rememberGuideClosed();
    answerOk("getcontest", R"("exists":true,"data":{"id":5,"table_name":"alvetta","title":"はるの コンテスト",)"
                           R"("url":"","start_time":"2099-03-01 00:00:00","end_time":"2099-03-31 23:59:59"})");
    answerOk("getsub", R"("contest_list":[{"id":5}])");
    answerOk("getcommonid", R"("common_id":"c-1")");
    answerOk("getuserinfo", R"("data":{"user_name":"はなこ"})");
  }
  gateprobe::Tap tapper() {
    return [this](double x, double y) { tap(x, y); };
  }
  std::shared_ptr<rt::MovieClip> onlineSwitch() { return part<rt::MovieClip>("option.image.btnOptionOnline"); }
  void openPanel() {
    ASSERT_TRUE(tapButton("btnOption"));
    ASSERT_TRUE(app().stateIs("option"));
  }
  void closePanel() { ASSERT_TRUE(tapButton("btnOptionBack")); }
  // Opens the option panel, turns the switch behind the gate, closes the panel.
  void flipSwitch() {
    openPanel();
    ASSERT_TRUE(tapButton("btnOptionOnline"));
    ASSERT_TRUE(gateprobe::answer(tapper()));
    closePanel();
  }
  bool storedChoice(bool fallback) {
    SaveData save(SaveData::DIR_LIBRARY, "fetelune.sav");
    save.read();
    return save.data().at(OnlineSharing::KEY).asBool(fallback);
  }
  bool badgeShown() { return part("shopButtons.btn0.contest")->visible(); }
  // A visit to the cake game's title (its house ads and contest bubble), and home again.
  bool bubbleOnAVisit() {
    SubGameShell& cake = openSubGame(1);
    settle();
    const bool bubble = cake.part("btnContest")->visible();
    EXPECT_EQ(cake.part("mcAd")->visible(), bubble) << "the ads go with the rest";
    EXPECT_TRUE(tapButton("btnAppHome"));
    ticks(2);
    return bubble;
  }
  std::size_t adListRequests() {
    auto all = server.requests();
    return std::size_t(std::count_if(all.begin(), all.end(),
                                     [](const nettest::Recorded& r) { return r.path.rfind("/sp/ad_system", 0) == 0; }));
  }
};

TEST_F(SharingTest, TheSwitchTurnsOnlyForAGrownUpAndIsKeptAcrossLaunches) {
  launchToTitle();
  settle();
  openPanel();
  ASSERT_TRUE(onlineSwitch());
  EXPECT_EQ(onlineSwitch()->currentFrame(), 1) << "on by default";
  ASSERT_TRUE(tapButton("btnOptionOnline"));
  EXPECT_TRUE(app().sharing().on()) << "nothing changes before the answer";
  ASSERT_TRUE(gateprobe::backOut(tapper()));
  EXPECT_TRUE(app().sharing().on());
  EXPECT_TRUE(storedChoice(true)) << "no choice was made";

  ASSERT_TRUE(tapButton("btnOptionOnline"));
  ASSERT_TRUE(gateprobe::answer(tapper()));
  EXPECT_FALSE(app().sharing().on());
  EXPECT_EQ(onlineSwitch()->currentFrame(), 2);
  EXPECT_FALSE(part("option.image.btnOptionChangeName")->visible()) << "a name cannot go anywhere";
  EXPECT_FALSE(storedChoice(true));
  EXPECT_FALSE(badgeShown()) << "the running contest's badge goes at once";
  closePanel();

  settle();  // what went out while it was on has arrived
  const std::size_t sent = server.requestCount();
  quit();
  launchToTitle();
  settle();
  EXPECT_FALSE(app().sharing().on()) << "the record keeps the choice";
  EXPECT_FALSE(bubbleOnAVisit());
  openPanel();
  EXPECT_EQ(onlineSwitch()->currentFrame(), 2);
  settle();
  EXPECT_EQ(server.requestCount(), sent) << "not one request since the switch";
  EXPECT_FALSE(badgeShown());
}

// A build or a command line with sharing off: a first start asks nothing and sends nothing; once
// a parent turns it on, the title asks for what it missed and every online part is back.
TEST_F(SharingTest, OffByDefaultNothingIsSentUntilAParentTurnsItOn) {
  Settings::setOnlineByDefault(false);
  launchToTitle();
  settle();
  EXPECT_FALSE(app().sharing().on());
  EXPECT_FALSE(badgeShown());
  EXPECT_FALSE(bubbleOnAVisit());
  openPanel();
  settle();
  closePanel();
  EXPECT_EQ(server.requestCount(), 0u) << "no identity, contest, name or house-ad request";

  flipSwitch();
  settle();
  EXPECT_TRUE(app().sharing().on());
  EXPECT_TRUE(storedChoice(false));
  EXPECT_EQ(requestsOf("getcommonid").size(), 1u) << "the common id the first start never asked for";
  EXPECT_EQ(requestsOf("getcontest").size(), 1u);
  EXPECT_EQ(requestsOf("getuserinfo").size(), 1u);
  EXPECT_TRUE(badgeShown());
  EXPECT_TRUE(bubbleOnAVisit());
  EXPECT_EQ(requestsOf("getsub").size(), 1u);
  EXPECT_GE(adListRequests(), 1u);
}

}  // namespace
}  // namespace apptest
