// The shell of the four sub-games: their titles with the contest bubble and page, the how-to
// pages, the home dialog of the kitchen, tap bursts and the cake game's crackers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/AppMain.h"
#include "app_fixture.h"
#include "framework/CParticleObject.h"
#include "runtime/browser.h"
#include "runtime/parental_gate.h"
#include "runtime/text_field.h"
#include "runtime/web_view.h"
#include "service/Contest.h"
#include "service/Cracker.h"

namespace apptest {
namespace {

const char* const TABLES[] = {"alvetta", "brisomel", "corvanti", "delphira"};

struct ShellTest : AppTest {
  void SetUp() override {
    rememberGuideClosed();
    web = std::make_shared<rt::RecordingWebViews>();
    rt::setWebViewBackend(web);
  }
  void TearDown() override {
    rt::setWebViewBackend(std::make_shared<rt::RecordingWebViews>());
    rt::setBrowserBackend(std::make_shared<rt::RecordingBrowser>());
  }

  // A contest running for table; the open sub-game has had contests (or none).
  void contestFor(const std::string& table, const std::string& contestList = "[{\"id\":5}]") {
    answerOk("getcontest", R"("exists":true,"data":{"id":5,"table_name":")" + table +
                               R"(","title":"t","url":"","start_time":"2025-03-01 00:00:00","end_time":"2025-03-31 23:59:59"})");
    answerOk("getsub", "\"contest_list\":" + contestList);
  }
  SubGameShell& openToTitle(int k) {
    launchToTitle();
    settle();
    SubGameShell& game = openSubGame(k);
    settle();
    return game;
  }
  template <class T = rt::MovieClip>
  std::shared_ptr<T> clip(const std::string& path) {
    return running()->top()->childAt<T>(path);
  }
  // Into "main" the way the child goes: the start button, and the how-to pages' next button.
  void toKitchen(SubGameShell& game) {
    ASSERT_TRUE(tapButton("btnStart"));
    ticks();
    if (game.scene() == SubGameShell::SCENE_DESC) {
      ASSERT_TRUE(tapButton("btnNext"));
      ticks();
    }
    ASSERT_EQ(game.scene(), SubGameShell::SCENE_MAIN);
  }

  std::shared_ptr<rt::RecordingWebViews> web;
};

TEST_F(ShellTest, EachSubGameBuildsItsSceneClassAndReachesItsTitle) {
  for (int k = 0; k < 4; ++k) {
    SubGameShell& game = openToTitle(k);
    EXPECT_EQ(game.table().index, k);
    EXPECT_EQ(Contest::subId(), TABLES[k]);  // announced to the contest client
    auto sub = requestsOf("getsub");
    ASSERT_FALSE(sub.empty());
    EXPECT_EQ(sub.back().field("table"), TABLES[k]);
    EXPECT_TRUE(game.sound().Get("bgm")->isPlaying());
    EXPECT_TRUE(game.stateIs("none"));
    EXPECT_EQ(game.top()->currentLabel(), "title");
  }
}

TEST_F(ShellTest, TheContestBubbleShowsTheRunningContestTheAwardListOrNothing) {
  struct Case {
    std::string contestTable, list;
    bool shown;
    int frame;
  };
  const Case cases[] = {{"brisomel", "[{\"id\":5}]", true, 1},
                        {"alvetta", "[{\"id\":3}]", true, 2},  // another's contest, earlier ones of ours
                        {"alvetta", "[]", false, 0},
                        {"alvetta", "null", false, 0}};
  for (const auto& c : cases) {
    contestFor(c.contestTable, c.list);
    openToTitle(1);
    auto bubble = clip("btnContest");
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->visible(), c.shown) << c.contestTable << " " << c.list;
    if (!c.shown) continue;
    EXPECT_EQ(bubble->currentFrame(), c.frame) << c.contestTable << " " << c.list;
    if (c.frame == 1) {
      EXPECT_EQ(bubble->child<rt::TextField>("msg")->text(), "3/31まで");
    }
  }
}

// With the contest page open every title button is refused; a tap outside the page closes it.
TEST_F(ShellTest, TheTitleButtonsWaitWhileTheContestPageIsOpen) {
  for (int k = 0; k < 4; ++k) {
    contestFor(TABLES[k]);
    SubGameShell& game = openToTitle(k);
    ASSERT_TRUE(clip("btnContest") && clip<rt::DisplayObject>("gray"));
    ASSERT_TRUE(clip("btnContest")->visible()) << k;
    ASSERT_TRUE(tapButton("btnContest"));
    ASSERT_EQ(web->open().size(), 1u) << k;
    ASSERT_FALSE(web->log().empty());
    EXPECT_EQ(web->log().back().viewport, SubGameShell::CONTEST_RECT);
    EXPECT_NE(web->log().back().url.find("contest/fetelune_5"), std::string::npos) << web->log().back().url;
    EXPECT_TRUE(clip<rt::DisplayObject>("gray")->visible());
    EXPECT_TRUE(game.stateIs("contest"));
    for (const char* id : {"btnStart", "btnAlbum", "btnContest", "btnAppHome"}) {
      ASSERT_TRUE(tapButton(id)) << id;
      EXPECT_EQ(game.scene(), SubGameShell::SCENE_TITLE) << k << " " << id;
      EXPECT_EQ(app().sub().scene.get(), &game) << k << " " << id;
      // Over the page it stays; the home button lies outside it, and its tap closes the page.
      EXPECT_EQ(web->open().size(), std::string(id) == "btnAppHome" ? 0u : 1u) << k << " " << id;
    }
    EXPECT_FALSE(clip<rt::DisplayObject>("gray")->visible());
    EXPECT_TRUE(game.stateIs("none"));
    ASSERT_TRUE(tapButton("btnStart"));
    ticks();
    EXPECT_EQ(game.scene(), game.table().startLeadsTo) << k;
  }
}

// The page lies over the stage of the run that opened it, and goes with that run.
TEST_F(ShellTest, AContestPageLeftOpenClosesWithTheApp) {
  contestFor(TABLES[0]);
  openToTitle(0);
  ASSERT_TRUE(tapButton("btnContest"));
  ASSERT_EQ(web->open().size(), 1u);
  quit();
  EXPECT_TRUE(web->open().empty());
}

// Where the platform has no page viewer the bubble of a running contest opens the page in the
// system's browser, after the grown-ups' gate; the title stays as it was.
TEST_F(ShellTest, WithoutAWebViewTheContestPageOpensInTheBrowserPastTheGate) {
  rt::setWebViewBackend(nullptr);
  auto browser = std::make_shared<rt::RecordingBrowser>();
  rt::setBrowserBackend(browser);
  contestFor("delphira");
  SubGameShell& game = openToTitle(3);
  game.sound().StopAllSE();
  ASSERT_TRUE(tapButton("btnContest"));
  auto gate = rt::shownParentalGate();
  ASSERT_TRUE(gate);
  EXPECT_TRUE(game.sound().Get("button")->isPlaying());
  EXPECT_TRUE(browser->opened().empty()) << "a grown-up answers first";
  EXPECT_TRUE(game.stateIs("none"));
  EXPECT_FALSE(clip<rt::DisplayObject>("gray")->visible());
  for (char c : std::to_string(gate->answer())) stage().keyPress(c);
  stage().keyPress(rt::keys::ENTER);
  ASSERT_EQ(browser->opened(), std::vector<std::string>{Contest::GetURL()});
  EXPECT_NE(browser->opened()[0].find("contest/fetelune_5"), std::string::npos);
  ASSERT_TRUE(tapButton("btnStart"));
  ticks();
  EXPECT_EQ(game.scene(), SubGameShell::SCENE_DESC);
}

TEST_F(ShellTest, WithoutARunningContestTheBubbleOpensTheAwardList) {
  contestFor("alvetta");
  SubGameShell& game = openToTitle(3);
  ASSERT_TRUE(tapButton("btnContest"));
  ticks();
  EXPECT_TRUE(app().sub().stateIs("award"));  // the gallery took the request and opened the award list
  EXPECT_FALSE(app().sub().goAward);
  EXPECT_EQ(game.scene(), SubGameShell::SCENE_SOCIAL);
  EXPECT_TRUE(web->open().empty());
  ASSERT_TRUE(tapButton("btnHome"));
  ticks();
  EXPECT_EQ(game.scene(), SubGameShell::SCENE_TITLE);
}

// Dragged far in either direction the page index stays within 0..4, turning one page a frame at
// most, each time the strip is pulled half a page past the page's place; let go, the strip rests.
TEST_F(ShellTest, TheHowToPagesTurnOneAtATimeAndNeverLeaveTheFivePages) {
  for (int k : {1, 3}) {
    SubGameShell& game = openToTitle(k);
    ASSERT_TRUE(tapButton("btnStart"));
    ticks();
    ASSERT_EQ(game.scene(), SubGameShell::SCENE_DESC);
    auto desc = clip<rt::DisplayObject>("desc");
    for (double step : {-500.0, 700.0}) {
      stage().pointerPress(384, 500);
      ticks();
      double x = 384;
      int before = game.descIndex();
      for (int i = 0; i < 12; ++i) {
        x += step;
        stage().pointerMove(x, 500);
        ticks();
        int index = game.descIndex();
        EXPECT_GE(index, 0);
        EXPECT_LE(index, SubGameShell::DESC_NUM - 1);
        EXPECT_LE(std::abs(index - before), 1) << "sub-game " << k;
        before = index;
      }
      stage().pointerRelease(x, 500);
      EXPECT_EQ(game.descIndex(), step < 0 ? 4 : 0);
      ticks(60);
      EXPECT_NEAR(desc->x(), -768.0 * game.descIndex(), 0.5);
    }
    // A pull of 385 px turns a page, one of 383 does not.
    stage().pointerPress(384, 500);
    ticks();
    stage().pointerMove(384 - 383, 500);
    ticks();
    EXPECT_EQ(game.descIndex(), 0);
    stage().pointerMove(384 - 385, 500);
    ticks();
    EXPECT_EQ(game.descIndex(), 1);
    stage().pointerRelease(0, 500);
    ticks(60);
  }
}

TEST_F(ShellTest, ThePageArrowsStopAtTheEndsAndTheChocolatesShowOnlyUsefulOnes) {
  for (int k : {1, 3}) {
    SubGameShell& game = openToTitle(k);
    ASSERT_TRUE(tapButton("btnStart"));
    ticks();
    auto left = clip("btnLeft"), right = clip("btnRight");
    EXPECT_EQ(left->visible(), k == 1);  // the cake game always shows both
    EXPECT_TRUE(right->visible());
    // A touch on an arrow is also a touch on the strip: each tap waits for the strip to settle.
    auto press = [&](const std::shared_ptr<rt::MovieClip>& arrow) {
      rt::Rect r = arrow->getBounds(nullptr);
      tap(r.x + r.width / 2, r.y + r.height / 2);
      ticks(30);
    };
    for (int i = 1; i <= 6; ++i) {
      press(right);
      EXPECT_EQ(game.descIndex(), std::min(i, 4)) << "sub-game " << k;
    }
    EXPECT_EQ(right->visible(), k == 1);
    EXPECT_TRUE(left->visible());
    for (int i = 3; i >= -2; --i) {
      press(left);
      EXPECT_EQ(game.descIndex(), std::max(i, 0)) << "sub-game " << k;
    }
    EXPECT_EQ(left->visible(), k == 1);
    EXPECT_TRUE(right->visible());
  }
}

TEST_F(ShellTest, TheCupcakePagesScrollFreelyAndStayOnScreen) {
  SubGameShell& game = openToTitle(0);
  ASSERT_TRUE(tapButton("btnStart"));
  ticks();
  ASSERT_EQ(game.scene(), SubGameShell::SCENE_DESC);
  auto desc = clip<rt::DisplayObject>("desc");
  const double last = 768 - desc->width();
  ASSERT_LT(last, -768);
  drag(600, 500, -100, 0, 2, 0, true);  // a flick: glides on
  double afterLift = desc->x();
  ticks(5);
  EXPECT_LT(desc->x(), afterLift);
  drag(700, 500, -300, 0, 8, 0, true);
  ticks(40);
  EXPECT_DOUBLE_EQ(desc->x(), last);
  drag(100, 500, 400, 0, 8, 0, false);
  EXPECT_DOUBLE_EQ(desc->x(), 0);
  ASSERT_TRUE(tapButton("btnHome"));
  ticks();
  EXPECT_EQ(game.scene(), SubGameShell::SCENE_TITLE);
}

TEST_F(ShellTest, TheHomeDialogAsksAndRefusesWhatDoesNotFit) {
  for (int k : {1, 3}) {
    SubGameShell& game = openToTitle(k);
    toKitchen(game);
    auto dialog = clip<rt::DisplayObject>("checkHome");
    auto release = [&](const char* id) { return game.buttonRelease(*CButton::getByID(id)); };
    EXPECT_DOUBLE_EQ(dialog->alpha(), 0);
    EXPECT_FALSE(release("btnHomeNo"));  // nothing to say no to
    EXPECT_FALSE(release("btnHomeYes"));
    ASSERT_TRUE(tapButton("btnHome"));
    EXPECT_TRUE(game.stateIs("home", SubGameShell::HOME_SLOT));
    ticks(12);
    EXPECT_DOUBLE_EQ(dialog->alpha(), 1);
    EXPECT_FALSE(release("btnHome"));  // already asking
    EXPECT_TRUE(game.stateIs("home", SubGameShell::HOME_SLOT));
    ASSERT_TRUE(tapButton("btnHomeNo"));
    ticks(12);
    EXPECT_TRUE(game.stateIs("none", SubGameShell::HOME_SLOT));
    EXPECT_DOUBLE_EQ(dialog->alpha(), 0);
    EXPECT_EQ(game.scene(), SubGameShell::SCENE_MAIN);
    ASSERT_TRUE(tapButton("btnHome"));
    ASSERT_TRUE(tapButton("btnHomeYes"));
    EXPECT_EQ(game.scene(), SubGameShell::SCENE_TITLE);
    EXPECT_TRUE(game.stateIs("none", SubGameShell::HOME_SLOT));
  }
}

// A game that counts its frames and the touches it sees, in place of the real one.
struct Counter {
  int updates = 0;
  int touches = 0;  // frames with a press or a release
};
template <const SubGameTable& T>
struct CountingGame : SubGame<T>, Counter {
  using SubGame<T>::SubGame;
  void updateGame() override {
    ++updates;
    if (this->mouseTrigger() || this->mouseRelease()) ++touches;
  }
};

struct CountingShellTest : ShellTest {
  // Sub-game k with a counting game, in its kitchen with a game under way (so that home asks
  // first in every sub-game).
  Counter& countingKitchen(int k) {
    launchToTitle();
    library->registerAction("S0_Main.create", &SubGameShell::create<CountingGame<subgame::S0>>);
    library->registerAction("S1_Main.create", &SubGameShell::create<CountingGame<subgame::S1>>);
    library->registerAction("S2_Main.create", &SubGameShell::create<CountingGame<subgame::S2>>);
    library->registerAction("S3_Main.create", &SubGameShell::create<CountingGame<subgame::S3>>);
    SubGameShell& game = openSubGame(k);
    toKitchen(game);
    game.changeState("playing", true);
    game.changeState("playing", true, SubGameShell::STEP_SLOT);
    auto* counter = dynamic_cast<Counter*>(&game);
    if (!counter) throw std::runtime_error("no counting game");
    return *counter;
  }
  bool asking() { return running()->stateIs("home", SubGameShell::HOME_SLOT); }
};

TEST_F(CountingShellTest, TheCakeAndChocolateGamesWaitWhileTheHomeDialogAsks) {
  struct Case {
    int game;
    bool waits;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}}) {
    Counter& counter = countingKitchen(c.game);
    const int entered = counter.updates;
    ticks(5);
    EXPECT_EQ(counter.updates, entered + 5) << c.game;
    ASSERT_TRUE(tapButton("btnHome"));
    ASSERT_TRUE(asking()) << c.game;
    const int before = counter.updates;
    ticks(5);
    EXPECT_EQ(counter.updates, c.waits ? before : before + 5) << c.game;
  }
}

// Opening the dialog, a touch beside its buttons, answering no and a second tap while it fades
// out: none of it is the game's, whether the game runs under the dialog or waits.
TEST_F(CountingShellTest, NoTouchOfTheHomeDialogReachesTheGame) {
  for (int k = 0; k < 4; ++k) {
    Counter& counter = countingKitchen(k);
    counter.touches = 0;
    ASSERT_TRUE(tapButton("btnHome"));
    ASSERT_TRUE(asking()) << k;
    ticks(12);
    tap(384, 200);
    ASSERT_TRUE(tapButton("btnHomeNo"));
    EXPECT_FALSE(asking()) << k;
    ASSERT_TRUE(tapButton("btnHomeNo"));
    EXPECT_EQ(counter.touches, 0) << k;
    ticks(12);
    tap(384, 200);
    EXPECT_EQ(counter.touches, 2) << k << ": the dialog gone, the game takes touches again";
  }
}

TEST_F(ShellTest, TheCupcakeKitchenKeepsHomeWhileDecoratingAndThePuffTowerLeavesAtOnce) {
  SubGameShell& cupcake = openToTitle(0);
  toKitchen(cupcake);
  for (const char* busy : {"decoMenu", "decoScroll"}) {
    cupcake.changeState(busy, true);
    EXPECT_FALSE(cupcake.buttonRelease(*CButton::getByID("btnHome"))) << busy;
    EXPECT_TRUE(cupcake.stateIs("none", SubGameShell::HOME_SLOT)) << busy;
  }
  cupcake.changeState("deco", true);
  ASSERT_TRUE(tapButton("btnHome"));
  EXPECT_TRUE(cupcake.stateIs("home", SubGameShell::HOME_SLOT));

  SubGameShell& puffs = openToTitle(2);
  toKitchen(puffs);  // no how-to pages on the way
  ticks();
  ASSERT_FALSE(puffs.stateIs("none", SubGameShell::STEP_SLOT)) << "the pan waits for its butter";
  ASSERT_TRUE(tapButton("btnHome"));
  EXPECT_TRUE(puffs.stateIs("home", SubGameShell::HOME_SLOT)) << "asked in the middle of a step";
  ASSERT_TRUE(tapButton("btnHomeNo"));
  ticks(12);
  puffs.changeState("none", true, SubGameShell::STEP_SLOT);  // between two steps
  ASSERT_TRUE(tapButton("btnHome"));
  ticks();
  EXPECT_EQ(puffs.scene(), SubGameShell::SCENE_TITLE);
  toKitchen(puffs);
  clip<rt::DisplayObject>("processing")->setVisible(true);  // busy: every release is swallowed
  ASSERT_TRUE(tapButton("btnHome"));
  ticks();
  EXPECT_EQ(puffs.scene(), SubGameShell::SCENE_MAIN);
}

TEST_F(ShellTest, TapsBurstOnTheSubGameClipOutsideTheKitchen) {
  struct Case {
    int game;
    int whileDown, onRelease;
  };
  const Case cases[] = {{0, 0, 10}, {1, 0, 10}, {2, 1, 8}, {3, 0, 10}};
  auto particles = [this] {
    int n = 0;
    for (const auto& child : running()->top()->children())
      if (std::dynamic_pointer_cast<CParticleObject>(child)) ++n;
    return n;
  };
  for (const auto& c : cases) {
    openToTitle(c.game);
    ticks(30);  // the bursts of the tap that opened it have gone
    ASSERT_EQ(particles(), 0);
    stage().pointerPress(700, 1000);
    ticks();
    EXPECT_EQ(particles(), c.whileDown) << c.game;
    stage().pointerRelease(700, 1000);
    ticks();
    EXPECT_EQ(particles(), c.whileDown + c.onRelease) << c.game;
  }
}

TEST_F(ShellTest, TheCakeTitlesCrackersBurstAndStartAgain) {
  openToTitle(1);
  auto left = clip("crackerL"), right = clip("crackerR");
  auto* l = dynamic_cast<Cracker*>(left.get());
  auto* r = dynamic_cast<Cracker*>(right.get());
  ASSERT_TRUE(l && r);
  ASSERT_EQ(l->container()->name(), "container");
  EXPECT_EQ(l->getChildAt(l->numChildren() - 1), l->container());  // on top of the drawing
  ASSERT_EQ(Cracker::stars().size(), 11u);
  ticks(100 - left->currentFrame());
  EXPECT_EQ(l->container()->numChildren(), Cracker::PIECES);
  EXPECT_EQ(r->container()->numChildren(), Cracker::PIECES);
  ticks(80);  // each stopped on its last frame, and the title started both again
  EXPECT_TRUE(left->isPlaying() && right->isPlaying());
  EXPECT_LT(left->currentFrame(), 96);
}

}  // namespace
}  // namespace apptest
