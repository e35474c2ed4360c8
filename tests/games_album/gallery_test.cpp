// The gallery scene against a scripted server: which list each button asks for, the cells, award
// mode from the title's bubble until the next scene change, the large view per entry (own entries,
// goods and reports given, the name tag and its crown), goods, reports and removals with their
// confirmations, the prize page, sub-game 2's indicator and the loading sign, and failures.
#include <gtest/gtest.h>

#include "album_fixture.h"
#include "case_name.h"
#include "app/AppMain.h"
#include "gate_probe.h"
#include "games/shell/Gallery.h"
#include "network/Settings.h"
#include "runtime/browser.h"
#include "runtime/loader.h"
#include "runtime/png.h"
#include "runtime/stage.h"
#include "service/HandlerAnswer.h"

namespace albumtest {
namespace {

std::string entryJson(int id, const std::string& more = "") {
  std::string n = std::to_string(id);
  return R"({"id":)" + n + R"(,"media_id":"m)" + n + R"(","thumb_id":"t)" + n + R"(","user_id":"u)" + n +
         R"(","common_id":"anon)" + n + "\"" + (more.empty() ? "" : "," + more) + "}";
}

class GalleryTest : public AlbumTest {
 protected:
  GalleryTest() {
    answer("media", [](const nettest::Recorded& r) {
      if (r.path.find("/missing") != std::string::npos) return nettest::Reply(404, "gone", "text/plain");
      auto png = rt::encodePNG(*drawPicture(24, 32, 0xFF5AA0E0));
      return nettest::Reply(200, png.value(), "image/png");
    });
    setEntries({entryJson(1, R"("good":5,"user_name":"Hana","alvetta_award":2)"), entryJson(2, R"("good":0)"),
                entryJson(3, R"("common_id":"c-test","user_name":"Me")")});
    rt::setBrowserBackend(browser);
  }
  ~GalleryTest() override { rt::setBrowserBackend(std::make_shared<rt::RecordingBrowser>()); }

  // Every list answers with these entries, on the page asked for, of 3 pages.
  void setEntries(std::vector<std::string> entries, const std::string& title = "") {
    std::string data = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) data += (i ? "," : "") + entries[i];
    data += "]";
    auto script = [data, title](const nettest::Recorded& r) {
      return nettest::Reply(200, R"({"result":true,"proc":")" + r.field("proc") + R"(","data":)" + data +
                                     R"(,"page":)" + r.field("page") + R"(,"numPage":3)" +
                                     (title.empty() ? "" : R"(,"title":")" + title + "\"") + "}");
    };
    answer("getinfo", script);
    answer("getaward", script);
  }
  void toGallery(int k) {
    albumFromTitle(k);
    ASSERT_TRUE(tapButton("btnSocial"));
    ASSERT_EQ(game().scene(), SubGameShell::SCENE_SOCIAL);
    settle();
  }
  nettest::Recorded lastList() { return requestsOf("getinfo").back(); }
  // Opens entry i's large view and lets its picture arrive.
  void openEntry(int i) {
    ASSERT_TRUE(tapButton("thumbnail" + std::to_string(i)));
    ASSERT_EQ(state(), Gallery::STATE_DETAIL);
    settle();
    ticks(12);
  }
  void closeEntry() {
    ASSERT_TRUE(tapButton("btnClose"));
    ASSERT_EQ(state(), Gallery::STATE_NONE);
    ticks(12);
  }
  int detailFrame() { return part<rt::MovieClip>("social.detail")->currentFrame(); }

  std::shared_ptr<rt::RecordingBrowser> browser = std::make_shared<rt::RecordingBrowser>();
};

TEST_F(GalleryTest, EachListButtonAsksForItsListAndPagesTurnBothWays) {
  setEntries({entryJson(1, R"("good":5)"), entryJson(2, R"("good":0)"), entryJson(3)}, "あたらしい さくひん");
  launch();
  toGallery(0);
  nettest::Recorded first = requestsOf("getinfo").at(0);
  EXPECT_EQ(first.field("sort"), "new");
  EXPECT_EQ(first.field("page"), "0");
  EXPECT_EQ(first.field("count"), "8");
  EXPECT_EQ(first.field("app_id"), "alvetta");
  EXPECT_EQ(text("social.page"), "1 / 3");
  EXPECT_EQ(text("social.tfTitle"), "あたらしい さくひん");
  const char* goods[] = {"5", "0", "-", "-", "-", "-", "-", "-"};
  for (int i = 0; i < 8; ++i) {
    auto cell = part<rt::Container>("social.thumbnail" + std::to_string(i));
    EXPECT_EQ(cell->numChildren(), i < 3 ? 1 : 0) << i;
    EXPECT_EQ(text("social.good" + std::to_string(i) + ".num"), goods[i]) << i;
  }
  EXPECT_DOUBLE_EQ(part<rt::Container>("social.thumbnail0")->getChildAt(0)->width(), 180);  // scaled to fit
  EXPECT_FALSE(shown("social.btnContest"));  // no contest for the cupcakes

  struct Turn {
    const char* button;
    const char* sort;
    const char* page;
    const char* shownPage;
  };
  const Turn turns[] = {{"btnPop", "pop", "0", "1 / 3"},  {"btnRight", "pop", "1", "2 / 3"},
                        {"btnRight", "pop", "2", "3 / 3"}, {"btnRight", "pop", "0", "1 / 3"},
                        {"btnLeft", "pop", "2", "3 / 3"},  {"btnUser", "user", "0", "1 / 3"},
                        {"btnLeft", "user", "2", "3 / 3"}, {"btnNew", "new", "0", "1 / 3"}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.button);
    ASSERT_TRUE(tapButton(t.button));
    settle();
    nettest::Recorded r = lastList();
    EXPECT_EQ(r.field("sort"), t.sort);
    EXPECT_EQ(r.field("page"), t.page);
    EXPECT_EQ(text("social.page"), t.shownPage);
  }
  EXPECT_FALSE(shown("processing"));  // sub-game 0 shows no indicator for lists
  ASSERT_TRUE(tapButton("thumbnail5"));  // no entry there
  EXPECT_EQ(state(), Gallery::STATE_NONE);
}

TEST_F(GalleryTest, TheContestListIsOfferedWhileThisSubGamesContestRuns) {
  answerContest("alvetta");
  launch();
  settle();
  toGallery(0);
  EXPECT_TRUE(shown("social.btnContest"));
  ASSERT_TRUE(tapButton("btnContest"));
  settle();
  EXPECT_EQ(lastList().field("sort"), "contest");
}

// The title's bubble of a sub-game that has had contests, while none of its own runs, opens the
// award list; award mode ends with the scene, and the next visit shows "new" with its buttons.
TEST_F(GalleryTest, AwardModeFromTheBubbleLastsUntilTheSceneChanges) {
  answerOk("getcontest", R"("exists":false)");
  answerOk("getsub", R"("contest_list":[{"id":4}])");
  launch();
  openSubGame(0);
  settle();
  ASSERT_TRUE(shown("btnContest"));
  ASSERT_EQ(part<rt::MovieClip>("btnContest")->currentFrame(), 2);
  ASSERT_TRUE(tapButton("btnContest"));
  ASSERT_EQ(game().scene(), SubGameShell::SCENE_SOCIAL);
  settle();
  EXPECT_FALSE(AppMain::ins()->sub().goAward);
  EXPECT_TRUE(AppMain::ins()->sub().stateIs(Gallery::AWARD));
  ASSERT_EQ(requestsOf("getaward").size(), 1u);
  EXPECT_EQ(requestsOf("getaward")[0].field("table"), "alvetta");
  EXPECT_EQ(part<rt::MovieClip>("social")->currentFrame(), 2);
  EXPECT_EQ(part<rt::Container>("social.thumbnail0")->numChildren(), 1);  // the award layout's cells
  openEntry(2);  // the child's own entry, in award mode: the 1st frame, nothing to give or remove
  EXPECT_EQ(detailFrame(), 1);
  EXPECT_FALSE(shown("social.detail.a_btnGood"));
  EXPECT_FALSE(shown("social.detail.a_btnReport"));
  closeEntry();
  ASSERT_TRUE(tapButton("btnHome"));
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
  EXPECT_FALSE(AppMain::ins()->sub().stateIs(Gallery::AWARD));

  ASSERT_TRUE(tapButton("btnAlbum"));
  ASSERT_TRUE(tapButton("btnSocial"));
  settle();
  EXPECT_EQ(lastList().field("sort"), "new");
  EXPECT_EQ(part<rt::MovieClip>("social")->currentFrame(), 1);
  openEntry(0);
  EXPECT_TRUE(shown("social.detail.a_btnGood"));
  EXPECT_TRUE(shown("social.detail.a_btnReport"));
  closeEntry();
  openEntry(2);  // now the child's own entry offers its removal
  EXPECT_EQ(detailFrame(), 2);
  closeEntry();

  ASSERT_TRUE(tapButton("btnAward"));  // the award list from the gallery
  settle();
  EXPECT_EQ(requestsOf("getaward").size(), 2u);
  EXPECT_TRUE(AppMain::ins()->sub().stateIs(Gallery::AWARD));
  EXPECT_EQ(part<rt::MovieClip>("social")->currentFrame(), 2);
  EXPECT_EQ(text("social.page"), "1 / 3");  // the award layout's own cells were lent
}

struct TagCase {
  const char* name;
  const char* entry;
  bool tag;
  bool crown;
};

class NameTagTest : public GalleryTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(NameTagTest, ShowsTheMakersNameAndTheCrownOfAnAwardWinner) {
  setEntries({GetParam().entry});
  launch();
  toGallery(0);
  openEntry(0);
  EXPECT_EQ(shown("social.detail.nameTag"), GetParam().tag);
  if (GetParam().tag) {
    EXPECT_EQ(shown("social.detail.nameTag.crown"), GetParam().crown);
    EXPECT_EQ(text("social.detail.nameTag.tfName"), "Hana");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, NameTagTest,
    ::testing::Values(
        TagCase{"NoName", R"({"id":1,"media_id":"m1","thumb_id":"t1"})", false, false},
        TagCase{"EmptyName", R"({"id":1,"media_id":"m1","thumb_id":"t1","user_name":""})", false, false},
        TagCase{"AwardOfThisSubGame", R"({"id":1,"media_id":"m1","thumb_id":"t1","user_name":"Hana","alvetta_award":2})", true, true},
        TagCase{"NoAwardOfThisSubGame", R"({"id":1,"media_id":"m1","thumb_id":"t1","user_name":"Hana","alvetta_award":0})", true, false},
        TagCase{"AwardOfAnotherSubGame", R"({"id":1,"media_id":"m1","thumb_id":"t1","user_name":"Hana","brisomel_award":3})", true, false},
        TagCase{"NameOnly", R"({"id":1,"media_id":"m1","thumb_id":"t1","user_name":"Hana"})", true, false}),
    testnames::ByName());

TEST_F(GalleryTest, AGoodIsGivenOnceAndTheCountsAreFetchedAgain) {
  answerOk("good", R"("id":1)");
  launch();
  toGallery(0);
  const std::size_t lists = requestsOf("getinfo").size();
  openEntry(0);
  ASSERT_TRUE(tapButton("btnGood"));
  EXPECT_FALSE(shown("social.detail.a_btnGood"));
  settle();
  ASSERT_EQ(requestsOf("good").size(), 1u);
  EXPECT_EQ(requestsOf("good")[0].field("id"), "1");
  EXPECT_EQ(requestsOf("getinfo").size(), lists + 1);  // reloaded, so the count shows the good
  closeEntry();
  openEntry(0);
  EXPECT_FALSE(shown("social.detail.a_btnGood"));  // remembered
  EXPECT_TRUE(shown("social.detail.a_btnReport"));
}

TEST_F(GalleryTest, AFailedGoodIsForgottenSoTheButtonReturnsNextTime) {
  answer("good", nettest::Reply(200, R"({"result":false,"proc":"good","text":"later"})"));
  launch();
  toGallery(0);
  openEntry(1);
  ASSERT_TRUE(tapButton("btnGood"));
  settle();
  EXPECT_FALSE(shown("social.detail.a_btnGood"));  // stays hidden in this view
  closeEntry();
  openEntry(1);
  EXPECT_TRUE(shown("social.detail.a_btnGood"));
}

TEST_F(GalleryTest, AReportIsAskedForAndSentOnce) {
  answerOk("report", R"("id":2)");
  launch();
  toGallery(0);
  openEntry(1);
  ASSERT_TRUE(tapButton("btnReport"));
  EXPECT_EQ(state(), Gallery::STATE_REPORT);
  EXPECT_TRUE(shown("social.checkReport"));
  ASSERT_TRUE(tapButton("btnReportNo"));
  EXPECT_EQ(state(), Gallery::STATE_DETAIL);
  EXPECT_FALSE(shown("social.checkReport"));
  EXPECT_TRUE(shown("social.detail.a_btnReport"));
  ASSERT_TRUE(tapButton("btnReport"));
  ASSERT_TRUE(tapButton("btnReportYes"));
  EXPECT_EQ(state(), Gallery::STATE_DETAIL);
  EXPECT_TRUE(shown("processing"));
  EXPECT_FALSE(shown("social.detail.a_btnReport"));
  settle();
  EXPECT_FALSE(shown("processing"));
  ASSERT_EQ(requestsOf("report").size(), 1u);
  EXPECT_EQ(requestsOf("report")[0].field("id"), "2");
  closeEntry();
  openEntry(1);
  EXPECT_FALSE(shown("social.detail.a_btnReport"));
  EXPECT_TRUE(shown("social.detail.a_btnGood"));
}

TEST_F(GalleryTest, TheChildsOwnPictureIsRemovedAfterAskingAndTheListFetchedAgain) {
  answerOk("remove");
  launch();
  toGallery(0);
  openEntry(2);
  EXPECT_EQ(detailFrame(), 2);
  ASSERT_TRUE(tapButton("btnDelete"));
  EXPECT_EQ(state(), Gallery::STATE_DELETE);
  EXPECT_TRUE(shown("social.checkDelete"));
  ASSERT_TRUE(tapButton("btnDeleteNo"));
  EXPECT_EQ(state(), Gallery::STATE_DETAIL);
  EXPECT_TRUE(requestsOf("remove").empty());
  ASSERT_TRUE(tapButton("btnDelete"));
  const std::size_t lists = requestsOf("getinfo").size();
  ASSERT_TRUE(tapButton("btnDeleteYes"));
  EXPECT_EQ(state(), Gallery::STATE_NONE);
  settle();
  ASSERT_EQ(requestsOf("remove").size(), 1u);
  EXPECT_EQ(requestsOf("remove")[0].field("id"), "3");
  EXPECT_EQ(requestsOf("remove")[0].field("common_id"), "c-test");
  EXPECT_EQ(requestsOf("getinfo").size(), lists + 1);
  EXPECT_FALSE(shown("processing"));
  ticks(12);
  EXPECT_DOUBLE_EQ(part("social.detail")->alpha(), 0);
}

// The good fetches the page again, and on the popular list it lifts the picture a cell: what the
// large view still shows is what the report or the removal names, and what it offered stays.
struct MovedCase {
  const char* name;
  bool mine;
};

class MovedByAGoodTest : public GalleryTest, public ::testing::WithParamInterface<MovedCase> {};

TEST_P(MovedByAGoodTest, TheLargeViewKeepsTheEntryItOpened) {
  const bool mine = GetParam().mine;
  const std::string four = entryJson(4, mine ? R"("common_id":"c-test","good":1)" : R"("good":1)");
  const std::string three = entryJson(3, R"("good":1)");
  const std::vector<std::string> before = {entryJson(1, R"("good":9)"), entryJson(2, R"("good":5)"), three, four};
  setEntries(before);
  answerOk("good", R"("id":4)");
  answerOk(mine ? "remove" : "report", R"("id":4)");
  launch();
  toGallery(0);
  ASSERT_TRUE(tapButton("btnPop"));
  settle();
  openEntry(3);
  ASSERT_EQ(detailFrame(), mine ? 2 : 1);
  setEntries({before[0], before[1], four, three});  // entry 4 now has two goods
  ASSERT_TRUE(tapButton("btnGood"));
  settle();
  ASSERT_EQ(textOf(game().platebook().getData(3)->at("id")), "3") << "the page was fetched again";
  ASSERT_EQ(state(), Gallery::STATE_DETAIL);
  if (mine) {
    ASSERT_TRUE(tapButton("btnDelete"));
    ASSERT_TRUE(tapButton("btnDeleteYes"));
  } else {
    ASSERT_TRUE(tapButton("btnReport"));
    ASSERT_EQ(state(), Gallery::STATE_REPORT);
    ASSERT_TRUE(tapButton("btnReportYes"));
  }
  settle();
  const auto sent = requestsOf(mine ? "remove" : "report");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].field("id"), "4");
  EXPECT_EQ(requestsOf("good").at(0).field("id"), "4");
}

INSTANTIATE_TEST_SUITE_P(Entries, MovedByAGoodTest,
                         ::testing::Values(MovedCase{"AnotherChildsIsReported", false},
                                           MovedCase{"TheChildsOwnIsRemoved", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalleryTest, ThePrizePageOpensAfterAskingAndAfterTheGrownUpsGate) {
  launch();
  toGallery(1);
  ASSERT_TRUE(tapButton("btnPrize"));
  EXPECT_EQ(state(), Gallery::STATE_PRIZE);
  EXPECT_TRUE(shown("social.checkPrize"));
  EXPECT_GT(part<rt::MovieClip>("social.checkPrize")->currentFrame(), 1);  // played in
  ticks(8);
  ASSERT_TRUE(tapButton("btnPrizeNo"));
  EXPECT_EQ(state(), Gallery::STATE_NONE);
  EXPECT_FALSE(shown("social.checkPrize"));
  ASSERT_TRUE(tapButton("btnPrize"));
  ticks(8);
  ASSERT_TRUE(tapButton("btnPrizeYes"));
  EXPECT_EQ(state(), Gallery::STATE_NONE);
  EXPECT_TRUE(browser->opened().empty());  // a grown-up answers first
  ASSERT_TRUE(gateprobe::answer([this](double x, double y) { tap(x, y); }));
  ASSERT_EQ(browser->opened().size(), 1u);
  EXPECT_EQ(browser->opened()[0], Settings::prizeURL());
}

// Sub-game 2 shows the indicator for its list requests and while a large picture loads, also
// when the picture fails to come; the others show their loading sign instead.
TEST_F(GalleryTest, TheIndicatorAndTheLoadingSignsFollowTheLoads) {
  setEntries({entryJson(1), R"({"id":2,"media_id":"missing","thumb_id":"t2"})"});
  launch();
  albumFromTitle(2);
  ASSERT_TRUE(tapButton("btnSocial"));
  EXPECT_TRUE(shown("processing"));
  settle();
  EXPECT_FALSE(shown("processing"));
  ASSERT_TRUE(tapButton("btnRight"));
  EXPECT_TRUE(shown("processing"));
  ASSERT_TRUE(tapButton("btnLeft"));  // taken without effect while it shows
  settle();
  EXPECT_FALSE(shown("processing"));
  EXPECT_EQ(requestsOf("getinfo").size(), 2u);
  ASSERT_TRUE(tapButton("thumbnail1"));
  EXPECT_TRUE(shown("processing"));
  settle();
  EXPECT_FALSE(shown("processing"));  // the picture failed; the child is not held
  auto failed = std::dynamic_pointer_cast<rt::Loader>(part<rt::Container>("social.detail.image")->getChildAt(0));
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->content());
  ticks(12);
  ASSERT_TRUE(tapButton("btnClose"));
  ticks(13);  // sub-game 2 fades out over 500 ms
  EXPECT_DOUBLE_EQ(part("social.detail")->alpha(), 0);
  ASSERT_TRUE(tapButton("btnHome"));
  quit();

  launch();
  toGallery(3);
  ASSERT_TRUE(tapButton("thumbnail0"));
  EXPECT_TRUE(shown("social.detail.loading"));
  EXPECT_FALSE(shown("processing"));
  settle();
  EXPECT_FALSE(shown("social.detail.loading"));
  auto picture = std::dynamic_pointer_cast<rt::Loader>(part<rt::Container>("social.detail.image")->getChildAt(0));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->content());
}

TEST_F(GalleryTest, AFailedListKeepsTheCellsAndEveryScreenCanBeLeft) {
  launch();
  toGallery(0);
  EXPECT_EQ(part<rt::Container>("social.thumbnail0")->numChildren(), 1);
  answer("getinfo", nettest::Reply(200, R"({"result":false,"proc":"getinfo","text":"busy"})"));
  ASSERT_TRUE(tapButton("btnPop"));
  settle();
  EXPECT_EQ(part<rt::Container>("social.thumbnail0")->numChildren(), 1);
  EXPECT_EQ(text("social.good0.num"), "5");
  answer("report", nettest::Reply(500, "down", "text/plain"));
  openEntry(0);
  ASSERT_TRUE(tapButton("btnReport"));
  ASSERT_TRUE(tapButton("btnReportYes"));
  settle();
  EXPECT_FALSE(shown("processing"));
  closeEntry();
  ASSERT_TRUE(tapButton("btnHome"));
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
}

}  // namespace
}  // namespace albumtest

namespace albumtest {
namespace {

// What the cells say while a list or a picture is on its way, when a list cannot come and when
// one comes with nothing in it. Every answer is held on the scripted server while the test looks.
class GallerySignTest : public GalleryTest {
 protected:
  bool loadingIn(const std::string& container) { return part(container + ".loading") != nullptr; }
  int cellsLoading() {
    int n = 0;
    for (int i = 0; i < game().table().socialNum; ++i) n += loadingIn("social.thumbnail" + std::to_string(i));
    return n;
  }
  // Pictures wait for server.release("media").
  void holdPictures() {
    answer("media", [](const nettest::Recorded&) {
      return nettest::Reply(200, rt::encodePNG(*drawPicture(24, 32, 0xFF5AA0E0)).value(), "image/png").heldUntil("media");
    });
  }
};

TEST_F(GallerySignTest, WhatIsStillComingShowsALoadingSignAndAnEmptyCellDoesNot) {
  setEntries({entryJson(1), entryJson(2), entryJson(3)});
  holdPictures();
  launch();
  albumFromTitle(0);
  ASSERT_TRUE(tapButton("btnSocial"));
  ticks(3);
  EXPECT_TRUE(loadingIn("social")) << "the list is on its way";
  EXPECT_FALSE(shown("social.placeholders")) << "empty cells would look as if pictures were coming";
  EXPECT_EQ(cellsLoading(), 0);
  EXPECT_EQ(notice("social"), "");

  ASSERT_TRUE(answersUntil([&] { return game().platebook().currentData().size() == 3; }));
  ticks();
  EXPECT_FALSE(loadingIn("social"));
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(loadingIn("social.thumbnail" + std::to_string(i)), i < 3) << "cell " << i;
  EXPECT_TRUE(shown("social.placeholders")) << "the five empty cells look empty";

  ASSERT_TRUE(tapButton("thumbnail1"));
  EXPECT_TRUE(shown("social.detail.loading")) << "the large picture is on its way";
  server.release("media");
  // The thumbnails come one after another, each starting the next as it arrives.
  for (int round = 0; round < 8 && (cellsLoading() > 0 || shown("social.detail.loading")); ++round) settle();
  EXPECT_FALSE(shown("social.detail.loading"));
  auto picture = std::dynamic_pointer_cast<rt::Loader>(part<rt::Container>("social.detail.image")->getChildAt(0));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(picture->content());
  EXPECT_EQ(notice("social"), "");
}

// A gallery that cannot be reached: the server is gone, refuses the list, or the transfer fails.
// The sign stays over the empty cells, in place of their placeholders, until a list comes.
struct OfflineCase {
  const char* name;
  bool deadServer;
  nettest::Reply reply;
};

void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.name; }

class OfflineTest : public GallerySignTest, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineTest, TheGallerySaysItCannotBeReachedUntilAListComes) {
  const OfflineCase& c = GetParam();
  launch();
  if (c.deadServer) {
    // The sub-game's gallery client, made when it opens, will know no other server.
    ASSERT_TRUE(Settings::setServer(nettest::stoppedServerOrigin()));
  } else {
    answer("getinfo", c.reply);
  }
  albumFromTitle(1);
  game().sound().StopAllSE();
  ASSERT_TRUE(tapButton("btnSocial"));
  settle();
  EXPECT_EQ(notice("social"), Notice::OFFLINE);
  EXPECT_TRUE(sounding(Notice::SOUND));
  EXPECT_FALSE(shown("social.placeholders"));
  EXPECT_FALSE(loadingIn("social"));
  EXPECT_EQ(part<rt::Container>("social.thumbnail0")->numChildren(), 0);
  ticks(120);
  EXPECT_EQ(notice("social"), Notice::OFFLINE) << "it stays while the cells show nothing";

  if (c.deadServer) return;

  // The gallery is back: the next request takes the sign away, its list comes.
  setEntries({entryJson(1)});
  ASSERT_TRUE(tapButton("btnPop"));
  EXPECT_EQ(notice("social"), "");
  EXPECT_TRUE(loadingIn("social"));
  EXPECT_FALSE(shown("social.placeholders"));
  settle();
  EXPECT_EQ(notice("social"), "");
  EXPECT_FALSE(loadingIn("social"));
  EXPECT_TRUE(shown("social.placeholders"));
  EXPECT_GT(part<rt::Container>("social.thumbnail0")->numChildren(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, OfflineTest,
    ::testing::Values(OfflineCase{"DeadServer", true, {}},
                      OfflineCase{"ListRefused", false, nettest::Reply(200, R"({"result":false,"proc":"getinfo","text":"busy"})")},
                      OfflineCase{"TransferFails", false, nettest::Reply(503, "down", "text/plain")}),
    [](const auto& info) { return std::string(info.param.name); });

// Over a page of pictures a failure is told briefly and the page stays; a good or a report the
// server turns down is told too.
TEST_F(GallerySignTest, OverAShownPageFailuresAreToldBriefly) {
  answer("good", nettest::Reply(200, R"({"result":false,"proc":"good","text":"later"})"));
  answer("report", nettest::Reply(500, "down", "text/plain"));
  launch();
  toGallery(0);
  openEntry(0);
  ASSERT_TRUE(tapButton("btnGood"));
  settle();
  EXPECT_EQ(notice("social"), Notice::FAILED);
  ASSERT_TRUE(tapButton("btnReport"));
  ASSERT_TRUE(tapButton("btnReportYes"));
  settle();
  EXPECT_EQ(notice("social"), Notice::OFFLINE);
  closeEntry();

  answer("getinfo", nettest::Reply(200, R"({"result":false,"proc":"getinfo","text":"busy"})"));
  ASSERT_TRUE(tapButton("btnRight"));
  settle();
  EXPECT_EQ(notice("social"), Notice::OFFLINE);
  EXPECT_TRUE(shown("social.placeholders"));
  EXPECT_EQ(text("social.good0.num"), "5") << "the page stays";
  ticks(80);
  EXPECT_EQ(notice("social"), "") << "a brief sign over a page that stays";
}

TEST_F(GallerySignTest, AThumbnailOrAPictureThatCannotComeIsTold) {
  setEntries({R"({"id":1,"media_id":"missing","thumb_id":"missing"})"});
  launch();
  toGallery(3);
  settle();
  EXPECT_EQ(notice("social"), Notice::OFFLINE);
  EXPECT_EQ(cellsLoading(), 0);
  ticks(80);
  ASSERT_EQ(notice("social"), "");
  ASSERT_TRUE(tapButton("thumbnail0"));
  settle();
  EXPECT_EQ(notice("social"), Notice::OFFLINE);
  EXPECT_FALSE(shown("social.detail.loading"));
}

// The child's own list with nothing in it says so, and how to fill it; the next list with
// pictures takes the sign away.
TEST_F(GallerySignTest, AnEmptyListSaysSoInsteadOfShowingPlaceholders) {
  answer("getinfo", [](const nettest::Recorded& r) {
    const bool own = r.field("sort") == "user";
    return nettest::Reply(200, R"({"result":true,"proc":"getinfo","page":0,"numPage":)" + std::string(own ? "0" : "1") +
                                   R"(,"data":[)" + (own ? "" : entryJson(1)) + "]}");
  });
  launch();
  toGallery(0);
  EXPECT_EQ(notice("social"), "");
  ASSERT_TRUE(tapButton("btnUser"));
  settle();
  EXPECT_EQ(notice("social"), Notice::EMPTY_OWN);
  EXPECT_FALSE(shown("social.placeholders"));
  EXPECT_FALSE(sounding(Notice::SOUND)) << "nothing went wrong";
  ticks(120);
  EXPECT_EQ(notice("social"), Notice::EMPTY_OWN);
  ASSERT_TRUE(tapButton("btnNew"));
  settle();
  EXPECT_EQ(notice("social"), "");
  EXPECT_TRUE(shown("social.placeholders"));
}

}  // namespace
}  // namespace albumtest

namespace albumtest {
namespace {

// On a later visit, until its first list has come, the cells are empty: a tap on one opens
// nothing, not the picture the cell showed on the visit before.
TEST_F(GallerySignTest, ACellOpensNothingBeforeItsListHasCome) {
  launch();
  toGallery(0);
  ASSERT_TRUE(tapButton("btnHome"));
  setEntries({entryJson(7)});
  ASSERT_TRUE(tapButton("btnAlbum"));
  ASSERT_TRUE(tapButton("btnSocial"));
  EXPECT_EQ(part<rt::Container>("social.thumbnail0")->numChildren(), 0);
  ASSERT_TRUE(tapButton("thumbnail0"));
  EXPECT_EQ(state(), Gallery::STATE_NONE);
  settle();
  openEntry(0);
  EXPECT_EQ(textOf(game().platebook().getData(0)->at("id")), "7");
}

}  // namespace
}  // namespace albumtest
