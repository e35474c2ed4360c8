// The house-ad panel against a scripted list server: choosing the list, reading it, shuffling
// pairs together, loading banners, and taps only once every banner is in.
#include "framework/CAd.h"

#include <gtest/gtest.h>

#include <set>

#include "network/Settings.h"
#include "runtime/browser.h"
#include "runtime/loader.h"
#include "runtime/parental_gate.h"
#include "runtime/player.h"
#include "runtime/png.h"
#include "scripted_server.h"

namespace {

using nettest::Recorded;
using nettest::Reply;
using Pair = std::pair<std::string, std::string>;

// The expected count in a row is what init settles on, not what was asked: the "and" row without
// English asks for 2 and gets 1, and the last row asks for 3 and gets 2. Windows reads the same
// lists as "and" but keeps both banners when English is off.
TEST(CAdInit, ChoosesTheListByPlatformAndLanguage) {
  struct Case {
    const char* platform;
    bool english;
    unsigned count, numAd;
    const char* path;
  } cases[] = {
      {"ios", false, 2, 2, CAd::URL_IOS},
      {"ios", true, 2, 2, CAd::URL_IOS_EN},
      {"and", false, 2, 1, CAd::URL_AND},
      {"and", true, 1, 1, CAd::URL_AND_EN},
      {"windows", false, 2, 2, CAd::URL_AND},
      {"windows", true, 1, 1, CAd::URL_AND_EN},
      {"ios", false, 3, 2, CAd::URL_IOS},  // no more banners than slots
  };
  // The base goes in first, since each expected url is this base followed by the path of the row.
  CAd::setBaseURL(Settings::adBaseURL());
  for (const auto& c : cases) {
    CAd::init(c.platform, c.english, c.count);
    EXPECT_EQ(CAd::numAd, c.numAd) << c.platform << c.english;
    EXPECT_EQ(CAd::url, Settings::adBaseURL() + c.path) << c.platform << c.english;
    EXPECT_EQ(CAd::platform, c.platform);
  }
  // The loop compares url only with the constants themselves, so a mistyped constant would pass
  // it. These two literals pin the real paths.
  EXPECT_EQ(std::string(CAd::URL_IOS), "/sp/ad_system/link.php?os=ios");
  EXPECT_EQ(std::string(CAd::URL_AND_EN), "/sp/ad_system_en/link.php?os=and");
}

// The settings, the browser backend and CAd's callback are static or global, so the constructor
// sets them for every test and the destructor puts them back.
class CAdTest : public ::testing::Test {
 protected:
  // This body runs after all members are built, so the server already has an origin to hand to
  // Settings. The callback captures this and records each tap as slot and link.
  CAdTest() {
    Settings::setServer(server.origin());
    rt::setBrowserBackend(browser);
    CAd::setBaseURL(Settings::adBaseURL());
    CAd::init("ios", false, 2, [this](unsigned slot, const std::string& link) { touched.emplace_back(slot, link); });
    panel->addChild(slot(0, 0));
    panel->addChild(slot(1, 100));
  }
  // Requests still under way are finished while the server and panel exist. Then init runs without
  // the fixture's callback, which captured this and must not be called once the fixture is gone.
  ~CAdTest() override {
    nettest::pumpUntilIdle();
    rt::deliverLoads();
    CAd::init("ios");
    Settings::resetToDefaults();
    rt::setBrowserBackend(std::make_shared<rt::RecordingBrowser>());
  }

  // shownBanner finds a slot again by this name. Banners are 50 high and the slots start at 0 and
  // 100, so they do not overlap.
  static rt::DisplayObjectPtr slot(int index, double y) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName("btnAd" + std::to_string(index));
    s->setY(y);
    return s;
  }
  std::string banner(int n) { return server.url("/banner/" + std::to_string(n) + ".png"); }
  std::string link(int n) { return "https://apps.example/" + std::to_string(n); }
  std::string entry(int n) { return banner(n) + "," + link(n); }

  // Puts the panel on the stage and waits for the list and every banner.
  void show() {
    // Going on the stage is what makes the panel ask for its list, so list must be set before this
    // call. A failed ASSERT here leaves only show, not the test that called it.
    player.stage().addChild(panel);
    ASSERT_TRUE(nettest::pumpUntilIdle());
    rt::deliverLoads();
  }
  void tap(double x, double y) {
    player.stage().pointerPress(x, y);
    player.stage().pointerRelease(x, y);
  }
  // The panel keeps images and links in two parallel vectors. A set of pairs ignores the shuffled
  // order but still shows a link that slipped to another image.
  std::set<Pair> pairsHeld() const {
    std::set<Pair> held;
    for (std::size_t i = 0; i < panel->images().size(); ++i) held.emplace(panel->images()[i], panel->urls()[i]);
    return held;
  }
  // The banner is expected as the slot's first child. A missing slot, an empty one or a child that
  // is no Loader gives "".
  std::string shownBanner(int slotIndex) {
    auto s = panel->child<rt::Container>("btnAd" + std::to_string(slotIndex));
    auto l = s && s->numChildren() ? std::dynamic_pointer_cast<rt::Loader>(s->getChildAt(0)) : nullptr;
    return l ? l->url() : "";
  }

  // Declared before the server, whose handler reads it, so it is destroyed after the server.
  std::string list;
  // The list is read when the request arrives, so a test may set it after construction. Banner 9
  // is the one that fails with 404; any path outside /banner/ gets the list.
  nettest::ScriptedServer server{[this](const Recorded& r) {
    if (r.path.rfind("/banner/", 0) == 0) {
      if (r.path == "/banner/9.png") return Reply(404, "", "text/plain");
      return Reply(200, rt::encodePNG(rt::BitmapData(100, 50, false, 0xFF884422)).value(), "image/png");
    }
    return Reply(200, list, "text/plain");
  }};
  rt::Player player;
  std::shared_ptr<rt::RecordingBrowser> browser = std::make_shared<rt::RecordingBrowser>();
  std::vector<std::pair<unsigned, std::string>> touched;
  std::shared_ptr<CAd> panel = std::make_shared<CAd>();
};

// Entries 1 to 3 end in CRLF, CR and LF, and entry 7 ends with the text. Entry 4 keeps its first
// two fields. The blank line, the line without a comma and the file: and javascript: lines give
// nothing, so five pairs remain.
TEST_F(CAdTest, ReadsEveryLineEndingAndSkipsWhatIsNoEntry) {
  list = entry(1) + "\r\n" + entry(2) + "\r" + entry(3) + "\n\n" + "no comma here\n" + entry(4) + ",third field\n" +
         "file:///etc/passwd," + link(5) + "\n" + banner(6) + ",javascript:alert(1)\n" + entry(7);
  show();
  EXPECT_EQ(server.requests().at(0).target, "/sp/ad_system/link.php?os=ios");
  EXPECT_EQ(pairsHeld(), (std::set<Pair>{{banner(1), link(1)}, {banner(2), link(2)}, {banner(3), link(3)},
                                         {banner(4), link(4)}, {banner(7), link(7)}}));
  for (const auto& r : server.requests()) EXPECT_NE(r.target, "/etc/passwd");
}

TEST_F(CAdTest, LoadsTheFirstBannersAndLogsEachStep) {
  list = entry(1) + "\n" + entry(2) + "\n" + entry(3) + "\n";
  show();
  // All three entries are kept, but only numAd banners, two here, are loaded, taken from the front
  // of the shuffled vectors.
  EXPECT_EQ(panel->images().size(), 3u);
  EXPECT_EQ(panel->loadCount(), 2u);
  EXPECT_EQ(shownBanner(0), panel->images()[0]);
  EXPECT_EQ(shownBanner(1), panel->images()[1]);
  EXPECT_NE(shownBanner(0), shownBanner(1)) << "two different entries";
  EXPECT_EQ(panel->log(), "Created\nAdded to Stage\nLoad(" + CAd::url + ")\nShuffled\nLoad Start\nLoaded\nLoaded\n");

  // Banners are 100 by 50, so (50, 25) is the middle of slot 0 and (50, 125) the middle of slot 1,
  // which starts at y 100.
  tap(50, 25);
  tap(50, 125);
  tap(150, 25);  // beside the banners
  ASSERT_EQ(touched.size(), 2u);
  EXPECT_EQ(touched[0], (std::pair<unsigned, std::string>{0, panel->urls()[0]}));
  EXPECT_EQ(touched[1], (std::pair<unsigned, std::string>{1, panel->urls()[1]}));
  EXPECT_TRUE(pairsHeld().count({panel->images()[0], touched[0].second})) << "a banner opens its own link";
}

TEST_F(CAdTest, ShufflingKeepsPairsAndVariesWithTheRandom) {
  for (int i = 0; i < 8; ++i) list += entry(i) + "\n";
  std::set<std::string> firsts;
  for (int round = 0; round < 6; ++round) {
    // A new panel each round starts with empty vectors and shuffles afresh; the same panel would
    // append the list to what it had.
    panel = std::make_shared<CAd>();
    panel->addChild(slot(0, 0));
    show();
    ASSERT_EQ(panel->images().size(), 8u);
    // For entry 3 both sides come to "/3": the link ends there, and the image's "/3.png" is cut to
    // two characters. This works only for one-digit entries.
    for (std::size_t i = 0; i < 8; ++i)
      EXPECT_EQ(panel->urls()[i].substr(panel->urls()[i].rfind('/')),
                panel->images()[i].substr(panel->images()[i].rfind('/'), 2)) << "pairs stay together";
    firsts.insert(panel->images()[0]);
    player.stage().removeChild(panel.get());
  }
  // With an even shuffle of eight entries, six rounds agree on the first one about once in 8^5 =
  // 32768 runs.
  EXPECT_GT(firsts.size(), 1u);
}

TEST_F(CAdTest, TapsWaitForEveryBanner) {
  struct Case {
    const char* name;
    std::string list;
  } cases[] = {
      {"fewer entries than banners", entry(1) + "\n"},
      {"a banner that fails to load", entry(9) + "\n" + entry(9) + "\n"},
      {"an empty list", ""},
  };
  // One entry can fill only one of two slots, banner 9 answers 404 for both, and the empty list
  // asks for no banner. Each leaves loadCount below numAd, which keeps taps off.
  for (const auto& c : cases) {
    list = c.list;
    panel = std::make_shared<CAd>();
    panel->addChild(slot(0, 0));
    panel->addChild(slot(1, 100));
    show();
    EXPECT_LT(panel->loadCount(), CAd::numAd) << c.name;
    tap(50, 25);
    tap(50, 125);
    EXPECT_TRUE(touched.empty()) << c.name;
    player.stage().removeChild(panel.get());
  }
}

TEST_F(CAdTest, TapsOnlyWhileShownAndEnabled) {
  list = entry(1) + "\n" + entry(2) + "\n";
  show();
  // Each condition is tried alone: first taps disabled on a visible panel, then a hidden panel
  // with taps enabled.
  CAd::enable = false;
  tap(50, 25);
  CAd::enable = true;
  panel->setVisible(false);
  tap(50, 25);
  panel->setVisible(true);
  EXPECT_TRUE(touched.empty());
  player.stage().removeChild(panel.get());
  tap(50, 25);
  EXPECT_TRUE(touched.empty()) << "a panel off the stage stops watching";
  EXPECT_NE(panel->log().find("Removed from Stage\n"), std::string::npos);
  // Switched off first, so that the check after show proves the panel itself switched it on.
  CAd::enable = false;
  show();
  EXPECT_TRUE(CAd::enable) << "going on the stage enables taps";
  tap(50, 25);
  EXPECT_EQ(touched.size(), 1u);
}

TEST_F(CAdTest, ASecondVisitAppendsTheListAgain) {
  list = entry(1) + "\n" + entry(2) + "\n" + entry(3) + "\n";
  show();
  player.stage().removeChild(panel.get());
  show();
  // The six images are 3 + 3 entries, while loadCount starts over and ends at 2, not 4.
  EXPECT_EQ(server.requestCount(), 2u + 4u) << "two lists and four banners";
  EXPECT_EQ(panel->images().size(), 6u);
  EXPECT_EQ(panel->loadCount(), 2u);
  tap(50, 25);
  tap(50, 125);
  ASSERT_EQ(touched.size(), 2u);
  // After the second shuffle the slots must hold the banners now at indexes 0 and 1, or a tap
  // would open the link of another banner.
  for (unsigned i = 0; i < 2; ++i) {
    EXPECT_EQ(shownBanner(int(i)), panel->images()[i]);
    EXPECT_EQ(touched[i].second, panel->urls()[i]);
    EXPECT_TRUE(pairsHeld().count({shownBanner(int(i)), touched[i].second})) << "each banner opens its own link";
  }
}

TEST_F(CAdTest, AFailedListLeavesThePanelEmpty) {
  panel = std::make_shared<CAd>();
  // Set after the constructor's init, which would overwrite it; the init in the destructor chooses
  // a regular list again.
  CAd::url = "http://127.0.0.1:1/none";  // nothing listens on port 1
  player.stage().addChild(panel);
  ASSERT_TRUE(nettest::pumpUntilIdle());
  EXPECT_TRUE(panel->images().empty());
  EXPECT_NE(panel->log().find("IOError("), std::string::npos);
  // Shuffling follows a list that was read, so its absence from the log shows that the failure
  // ended the sequence.
  EXPECT_EQ(panel->log().find("Shuffled"), std::string::npos);
}

TEST_F(CAdTest, WithoutACallbackTheLinkOpensPastTheParentalGate) {
  // With no callback to take the link, the panel opens it itself, but only after the gate is
  // answered.
  CAd::hButtonTouched = nullptr;
  list = entry(1) + "\n" + entry(2) + "\n";
  show();
  tap(50, 125);
  auto gate = rt::shownParentalGate();
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(browser->opened().empty());
  // The answer is typed digit by digit and confirmed with Enter. The tap was on slot 1, so the
  // link at index 1 opens.
  for (char c : std::to_string(gate->answer())) player.stage().keyPress(c);
  player.stage().keyPress(rt::keys::ENTER);
  EXPECT_EQ(browser->opened(), std::vector<std::string>{panel->urls()[1]});
}

}  // namespace
