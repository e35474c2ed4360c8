// ScrollStrip: gestures frame by frame and where they leave the strip, free in a window or paged.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "case_name.h"
#include "runtime/container.h"
#include "utils/ScrollStrip.h"

namespace {

using Slowing = ScrollStrip::Slowing;

// A strip of that width, 10 px high, at x.
std::shared_ptr<rt::Sprite> stripOf(double width, double x) {
  auto strip = std::make_shared<rt::Sprite>();
  strip->graphics().beginFill(0xFF8080);
  strip->graphics().drawRect(0, 0, width, 10);
  strip->graphics().endFill();
  strip->setX(x);
  return strip;
}

constexpr double COAST = std::numeric_limits<double>::quiet_NaN();  // a frame without the finger

struct FreeCase {
  const char* name;
  Slowing slowing;
  double width, x, velocity;
  std::vector<double> frames;  // the finger's move of each frame, or COAST
  std::vector<double> xs;      // where the strip is after each
};

class FreeStripTest : public ::testing::TestWithParam<FreeCase> {};

// In a window of 768.
TEST_P(FreeStripTest, EachFrameLeavesTheStripWhereTheGestureTakesIt) {
  const FreeCase c = GetParam();
  const ScrollStrip motion(768, c.slowing);
  auto strip = stripOf(c.width, c.x);
  double velocity = c.velocity;
  ASSERT_EQ(c.frames.size(), c.xs.size());
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    if (std::isnan(c.frames[i])) {
      motion.coast(*strip, velocity);
    } else {
      motion.follow(*strip, c.frames[i]);
    }
    EXPECT_NEAR(strip->x(), c.xs[i], 1e-9) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, FreeStripTest,
    ::testing::Values(
        FreeCase{"follows the finger both ways", Slowing::BeforeMove, 2000, -100, 0, {-40, -40, 30}, {-140, -180, -150}},
        FreeCase{"stops at its left end", Slowing::BeforeMove, 2000, -10, 0, {50, 50, -5}, {0, 0, -5}},
        FreeCase{"stops at its right end", Slowing::BeforeMove, 2000, -1200, 0, {-50, 10}, {-1232, -1222}},
        FreeCase{"slows before it moves", Slowing::BeforeMove, 2000, -1000, -10, {COAST, COAST, COAST},
                 {-1009, -1017.1, -1024.39}},
        FreeCase{"slows after it moves", Slowing::AfterMove, 2000, -1000, -10, {COAST, COAST, COAST},
                 {-1010, -1019, -1027.1}},
        FreeCase{"coasts into its end and rests there", Slowing::AfterMove, 2000, -1225, -10,
                 {COAST, COAST, COAST}, {-1232, -1232, -1232}},
        FreeCase{"coasts on after the finger", Slowing::AfterMove, 2000, -500, 20, {-30, COAST}, {-530, -510}},
        FreeCase{"a strip narrower than the window stays in it", Slowing::BeforeMove, 500, 0, 0, {100, 200, -400},
                 {100, 268, 0}}),
    testnames::ByName());

// A flick of speed v carries a strip that slows first 9 v further, one that slows after 10 v.
TEST(ScrollStripTest, TheSlowingDecidesHowFarAFlickCarries) {
  for (auto [slowing, distance] : {std::pair{Slowing::BeforeMove, -90.0}, std::pair{Slowing::AfterMove, -100.0}}) {
    const ScrollStrip motion(768, slowing);
    auto strip = stripOf(4000, -1000);
    double velocity = -10;
    for (int i = 0; i < 300; ++i) motion.coast(*strip, velocity);
    EXPECT_NEAR(strip->x(), -1000 + distance, 1e-6);
    EXPECT_NEAR(velocity, 0, 1e-9);
  }
}

struct ArrowCase {
  double x;
  bool left, right;
};

// A window of 648 and a strip of 1500: x runs from -852 to 0; a pixel either side counts as there.
TEST(ScrollStripTest, ArrowsShowWhileMoreThanAPixelLiesBeyondTheirEdge) {
  const ScrollStrip motion(648, Slowing::AfterMove);
  const ArrowCase cases[] = {{0, false, true},     {-1, false, true},      {-1.5, true, true},
                             {-850.5, true, true}, {-851, true, false},    {-852, true, false}};
  for (const auto& c : cases) {
    auto strip = stripOf(1500, c.x);
    EXPECT_EQ(motion.moreLeft(*strip), c.left) << c.x;
    EXPECT_EQ(motion.moreRight(*strip), c.right) << c.x;
  }
}

// Three items of 100 at x 0, 120 and 240 of a strip at (-50, 800): the gaps between them pick none.
TEST(ScrollStripTest, ATouchPicksTheFirstItemUnderItAndTheStripsTopEdgeSplitsOutFromBack) {
  auto strip = std::make_shared<rt::Sprite>();
  strip->setPosition(-50, 800);
  std::vector<rt::DisplayObjectPtr> items;
  for (double x : {0, 120, 240}) {
    items.push_back(stripOf(100, x));
    items.back()->setScaleY(10);
    strip->addChild(items.back());
  }
  auto twin = stripOf(100, 120);
  twin->setScaleY(10);
  strip->addChild(twin);
  items.push_back(twin);
  struct PickCase {
    rt::Point at;
    int index;
  };
  for (const PickCase c : {PickCase{{-40, 850}, 0}, PickCase{{60, 850}, -1}, PickCase{{120, 899}, 1},
                           PickCase{{200, 850}, 2}, PickCase{{300, 850}, -1}, PickCase{{100, 790}, -1}})
    EXPECT_EQ(ScrollStrip::itemAt(items, c.at), c.index) << c.at.x << "," << c.at.y;
  EXPECT_EQ(ScrollStrip::itemAt({}, {0, 850}), -1);
  EXPECT_TRUE(ScrollStrip::above(*strip, {100, 799.5}));
  EXPECT_FALSE(ScrollStrip::above(*strip, {100, 800}));
  EXPECT_FALSE(ScrollStrip::above(*strip, {100, 950}));
}

// Five pages of 768 from x 0 that ease a fifth of the way each frame, as the how-to pages.
constexpr ScrollStrip PAGES({0, 768, 5, 0.2});

struct PullCase {
  int page;
  double x;
  int pulled;
};

TEST(ScrollStripTest, ADragTurnsThePageOncePastHalfAPageOnePageAFrame) {
  const PullCase cases[] = {{0, -384, 0},   {0, -384.5, 1}, {0, -1500, 1},  {1, -384, 1},
                            {1, -383.5, 0}, {1, -1152, 1},  {1, -1152.5, 2}, {0, 400, -1}, {4, -3500, 5}};
  for (const auto& c : cases)
    EXPECT_EQ(PAGES.pulledTo(*stripOf(3840, c.x), c.page), c.pulled) << "page " << c.page << " at " << c.x;
  EXPECT_EQ(PAGES.clampPage(-1), 0);
  EXPECT_EQ(PAGES.clampPage(5), 4);
  EXPECT_EQ(PAGES.clampPage(3), 3);
}

TEST(ScrollStripTest, APagedStripFollowsWithoutBoundsAndEasesToItsPage) {
  auto strip = stripOf(3840, 0);
  PAGES.follow(*strip, 300);
  EXPECT_DOUBLE_EQ(strip->x(), 300) << "not held in a window";
  const double eased[] = {240, 192, 153.6};
  for (double x : eased) {
    PAGES.settle(*strip, 0);
    EXPECT_NEAR(strip->x(), x, 1e-9);
  }
  strip->setX(-700);
  PAGES.settle(*strip, 1);
  EXPECT_NEAR(strip->x(), -713.6, 1e-9);
  for (int i = 0; i < 200; ++i) PAGES.settle(*strip, 4);
  EXPECT_NEAR(strip->x(), PAGES.pageX(4), 1e-6);
  EXPECT_DOUBLE_EQ(PAGES.pageX(4), -3072);
}

// Four pages of 600 with page 0 at 384, as the title's shops.
TEST(ScrollStripTest, PagesMayStartAnywhereAndAFlickOverTheSpeedTurnsOnePage) {
  constexpr ScrollStrip shops({384, 600, 4, 0.1});
  auto strip = stripOf(2400, 384);
  shops.settle(*strip, 2);
  EXPECT_NEAR(strip->x(), 264, 1e-9);
  shops.settle(*strip, 2);
  EXPECT_NEAR(strip->x(), 156, 1e-9);
  struct FlickCase {
    int page;
    double flickX;
    int to;
  };
  for (const FlickCase c : {FlickCase{1, 51, 0}, FlickCase{1, -51, 2}, FlickCase{1, 50, 1}, FlickCase{1, -50, 1},
                            FlickCase{0, 80, -1}})
    EXPECT_EQ(shops.flung(c.page, c.flickX, 50), c.to) << c.page << " flicked " << c.flickX;
}

}  // namespace
