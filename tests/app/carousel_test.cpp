// The title's carousel: what a tap opens, how drags and flicks move the focus, the arrows at both
// ends, the option button, and the way home from a sub-game.
#include <gtest/gtest.h>

#include "app/AppMain.h"
#include "app_fixture.h"

namespace apptest {
namespace {

struct CarouselTest : AppTest {
  void SetUp() override {
    rememberGuideClosed();
    launchToTitle();
  }
  double stripX() { return part("shopButtons")->x(); }
};

TEST_F(CarouselTest, ATapAnywhereButTheArrowsAndOptionOpensTheShopInFocusAndHomeClosesIt) {
  for (int k = 0; k < AppMain::SUB_NUM; ++k) {
    focusShop(k);
    tap(300, 960);  // on the hint, far from the shop: still the shop in focus
    EXPECT_EQ(app().sceneNext(), "");
    EXPECT_EQ(app().scene(), AppMain::SCENE_MAIN) << k;
    auto container = part<rt::Container>("container");
    ASSERT_EQ(container->numChildren(), 1);
    EXPECT_EQ(container->getChildAt(0)->name(), "") << "the sub-game's clip is not named";
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(container->getChildAt(0))->definition().symbol,
              "S" + std::to_string(k));
    ticks(2);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->table().index, k);

    ASSERT_TRUE(tapButton("btnAppHome"));
    ticks();
    EXPECT_EQ(app().scene(), AppMain::SCENE_TITLE);
    EXPECT_EQ(app().sub().scene, nullptr);
    EXPECT_EQ(part<rt::Container>("container")->numChildren(), 0);  // the sub-game's clip is gone
    EXPECT_EQ(app().sub().subId, k);  // and the carousel still shows its shop
    EXPECT_DOUBLE_EQ(stripX(), AppMain::IMAGE_CENTER - AppMain::IMAGE_INTERVAL * k);
    for (CButton* b : CButton::list()) EXPECT_NE(b->id(), "btnStart") << "the sub-game's buttons left";
  }
}

// A slow drag moves the focus where the position index changes: 172 px to the left of the shop's
// place, but only past 428 px to the right. The page dots switch at the same points.
TEST_F(CarouselTest, ASlowDragMovesTheFocusAtTheIndexThresholds) {
  struct Case {
    int from;
    double pull;  // pixels, negative to the left
    int focus;
  };
  const Case cases[] = {{1, -171, 1}, {1, -172, 2}, {1, 428, 1}, {1, 429, 0}, {2, -172, 3},
                        {2, 429, 1},  {0, 700, 0},  {3, -700, 3}, {0, -20, 0}};
  for (const auto& c : cases) {
    focusShop(c.from);
    // Pulled, held still (no flick) and lifted on the spot.
    drag(400, 600, c.pull, 0, 1, 3, false);
    EXPECT_EQ(app().sub().subId, c.focus) << c.from << " pulled " << c.pull;
    EXPECT_EQ(part<rt::MovieClip>("pager")->currentFrame(), c.focus + 1)
        << c.from << " pulled " << c.pull;
    EXPECT_EQ(app().scene(), AppMain::SCENE_TITLE);
    ticks(80);
    EXPECT_NEAR(stripX(), AppMain::IMAGE_CENTER - AppMain::IMAGE_INTERVAL * c.focus, 1);
  }
}

TEST_F(CarouselTest, AFlickAboveFiftyMovesTheFocusByOneShop) {
  struct Case {
    double step;  // per frame, lifted a step further on
    int focus;
  };
  // Two steps and the lift: the flick is two steps over three frames.
  const Case cases[] = {{-76, 2}, {-74, 1}, {76, 0}, {74, 1}};
  for (const auto& c : cases) {
    focusShop(1);
    drag(400, 600, c.step, 0, 2, 0, true);
    EXPECT_EQ(app().sub().subId, c.focus) << c.step;
    EXPECT_EQ(app().scene(), AppMain::SCENE_TITLE) << c.step;
  }
  focusShop(3);
  drag(400, 600, -76, 0, 2, 0, true);
  EXPECT_EQ(app().sub().subId, 3);  // nothing past the last shop
}

TEST_F(CarouselTest, TheArrowsMoveTheFocusAndChangeNothingAtTheEnds) {
  struct Case {
    int from;
    const char* arrow;
    int focus;
  };
  const Case cases[] = {{1, "btnRight", 2}, {1, "btnLeft", 0}, {3, "btnRight", 3}, {0, "btnLeft", 0}};
  for (const auto& c : cases) {
    focusShop(c.from);
    rt::Rect r = part(c.arrow)->getBounds(nullptr);
    tap(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_EQ(app().sub().subId, c.focus) << c.from << " " << c.arrow;
    EXPECT_EQ(app().scene(), AppMain::SCENE_TITLE);
  }
}

TEST_F(CarouselTest, TheOptionButtonOpensThePanelAndNoShop) {
  focusShop(2);
  ASSERT_TRUE(tapButton("btnOption"));
  EXPECT_EQ(app().scene(), AppMain::SCENE_TITLE);
  EXPECT_EQ(app().sceneNext(), "");
  EXPECT_TRUE(app().stateIs("option"));
  EXPECT_TRUE(part("option")->visible());
  tap(384, 600);  // the panel is up: the carousel waits
  EXPECT_EQ(app().scene(), AppMain::SCENE_TITLE);
  ASSERT_TRUE(tapButton("btnOptionBack"));
  ticks();
  EXPECT_FALSE(part("option")->visible());
  EXPECT_TRUE(app().stateIs("none"));
  EXPECT_EQ(app().sub().subId, 2);
}

}  // namespace
}  // namespace apptest
