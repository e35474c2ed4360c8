// Start-up: the one way to make the application, the first title with a random shop in focus,
// the first-run guide across launches, and the Back key and the background.
#include <gtest/gtest.h>

#include <set>

#include "app/AppMain.h"
#include "app_fixture.h"
#include "framework/CAppBase.h"

namespace apptest {
namespace {

using StartTest = AppTest;

TEST_F(StartTest, TheApplicationIsMadeOnlyByCreate) {
  launchToTitle();
  AppMain* first = AppMain::ins();
  EXPECT_EQ(CAppBase::instance(), first);
  EXPECT_EQ(AppMain::create(std::static_pointer_cast<rt::MovieClip>(root().shared_from_this())), first);
  try {
    AppMain direct(std::static_pointer_cast<rt::MovieClip>(root().shared_from_this()));
    FAIL() << "constructed directly";
  } catch (const IllegalOperationError& e) {
    EXPECT_STREQ(e.what(), "コンストラクタの直接呼び出しは禁止されています。createメソッドを使用してください。");
  }
  EXPECT_EQ(AppMain::ins(), first);
  EXPECT_EQ(CAppBase::instance(), first);
}

TEST_F(StartTest, TheFirstTitleFocusesAShopDrawnFromTheSeededRandom) {
  std::set<int> shops;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    launchToTitle(seed);
    int shop = app().sub().subId;
    ASSERT_GE(shop, 0);
    ASSERT_LT(shop, AppMain::SUB_NUM);
    shops.insert(shop);
    launchToTitle(seed);
    EXPECT_EQ(app().sub().subId, shop) << "seed " << seed;  // the same seed, the same shop
  }
  EXPECT_EQ(shops.size(), 4u);  // every shop comes first for some seed

  rememberGuideClosed();
  launchToTitle(3);
  const int shop = app().sub().subId;
  ticks(100);  // the strip glides to the shop and the page dots follow
  EXPECT_NEAR(part("shopButtons")->x(), AppMain::IMAGE_CENTER - AppMain::IMAGE_INTERVAL * shop, 0.5);
  EXPECT_EQ(part<rt::MovieClip>("pager")->currentFrame(), shop + 1);
  EXPECT_NEAR(part(std::string("shopButtons.btn") + std::to_string(shop))->scaleX(), 1, 1e-6);
}

TEST_F(StartTest, TheGuideShowsOnEveryTitleUntilClosedOnceAndIsRemembered) {
  launchToTitle();
  EXPECT_TRUE(part("optionGuide")->visible());
  EXPECT_TRUE(app().stateIs("guide"));
  const int shop = app().sub().subId;
  tap(384, 600);  // the shops wait for the guide
  EXPECT_EQ(app().scene(), AppMain::SCENE_TITLE);
  EXPECT_EQ(app().sub().subId, shop);

  launchToTitle();  // not closed: shown again
  EXPECT_TRUE(part("optionGuide")->visible());
  ASSERT_TRUE(tapButton("btnOptionGuideClose"));
  ticks();
  EXPECT_FALSE(part("optionGuide")->visible());
  EXPECT_TRUE(app().stateIs("none"));

  launchToTitle();
  EXPECT_FALSE(part("optionGuide")->visible());
  EXPECT_TRUE(app().stateIs("none"));
  EXPECT_FALSE(tapButton("btnOptionGuideClose"));
}

TEST_F(StartTest, BackIsKeptAndTheBackgroundPausesTheSounds) {
  rememberGuideClosed();
  launchToTitle();
  EXPECT_FALSE(stage().keyPress(rt::keys::BACK));  // the app is not left
  auto bgm = app().sound().Get("bgm");
  ASSERT_TRUE(bgm);
  EXPECT_TRUE(bgm->isPlaying());
  stage().deactivate();
  EXPECT_FALSE(bgm->isPlaying());
  stage().activate();
  EXPECT_TRUE(bgm->isPlaying());

  SubGameShell& game = openSubGame(1);
  EXPECT_FALSE(bgm->isPlaying());  // the title music stops for the sub-game's own
  auto own = game.sound().Get("bgm");
  ASSERT_TRUE(own && own->isPlaying());
  EXPECT_FALSE(stage().keyPress(rt::keys::BACK));
  stage().deactivate();
  EXPECT_FALSE(own->isPlaying());
  stage().activate();
  EXPECT_TRUE(own->isPlaying());
}

}  // namespace
}  // namespace apptest
