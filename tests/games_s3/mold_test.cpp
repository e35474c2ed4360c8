// The mould: cavities from the shapes, pouring in the chosen colour, the next button once every
// cavity is poured, the cooling under snow with its limit, and the release to the choice.
#include "runtime/library.h"
#include "s3_fixture.h"

namespace s3test {
namespace {

class MoldTest : public S3Test {
 protected:
  void SetUp() override {
    S3Test::SetUp();
    makeThreeShapes();
    ticks();
  }
  // n runs from 0 to 2. The result is dereferenced unchecked, and piece gives null for a name that
  // is not in the scene, so call this only while the mould is there.
  rt::Container& slot(int n) { return *piece<rt::Container>("moldAnime.mold.image" + std::to_string(n)); }
  void pourInto(int n) {
    pressButton("btnPour" + std::to_string(n));
    ticks();
  }
  void pourAll() {
    for (int n = 0; n < 3; ++n) pourInto(n);
  }
  // The colour strip's button n tapped, scrolled into view first.
  void chooseColour(int n) {
    const std::string button = "moldMenu.btnChoco" + std::to_string(n);
    // Only a button whose middle lies right of x 700 moves the strip: one at 900 gives 200, the
    // strip goes 200 to the left, and the button ends at 700.
    const double beyond = centreOf(button).x - 700;
    if (beyond > 0) piece("moldMenu")->setX(piece("moldMenu")->x() - beyond);
    tapPart(button);
    ticks();
  }
};

TEST_F(MoldTest, EachCavityIsItsShapeShadedAsAHollow) {
  ASSERT_EQ(sub().molds.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(slot(n).numChildren(), 2);  // the art's well, then the cavity
    EXPECT_EQ(slot(n).getChildAt(1), sub().molds[std::size_t(n)]);
    const rt::BitmapData& cavity = *sub().molds[std::size_t(n)]->bitmapData();
    const rt::BitmapData& shape = *sub().shapeMask(n);
    // The cavity must be a bitmap of its own; were it the mask itself, the loop below would
    // compare pixels with themselves and find none shaded.
    EXPECT_NE(&cavity, &shape);
    int shaded = 0;
    for (int y = 0; y < 500; y += 5)
      for (int x = 0; x < 500; x += 5) {
        // Shifting by 24 leaves the alpha byte. Only whether it is zero has to agree, so a shaded
        // edge pixel may differ in strength but not appear or vanish.
        ASSERT_EQ(cavity.getPixel32(x, y) >> 24 == 0, shape.getPixel32(x, y) >> 24 == 0);  // the same outline
        shaded += cavity.getPixel32(x, y) != shape.getPixel32(x, y);
      }
    EXPECT_GT(shaded, 0);
  }
  EXPECT_FALSE(piece("btnNext")->visible());
}

// The cavities in the order they are poured, the same one more than once too.
class PourOrderTest : public MoldTest, public ::testing::WithParamInterface<std::vector<int>> {};

// In the order 1, 1, 2, 0 three pours have been made before the last one, yet only two cavities
// are filled, so the button must still be hidden. Counting pours instead of filled cavities would
// show it one pour too early.
TEST_P(PourOrderTest, NextShowsOnlyOnceEveryCavityIsPoured) {
  const std::vector<int>& pours = GetParam();
  for (std::size_t k = 0; k < pours.size(); ++k) {
    EXPECT_FALSE(piece("btnNext")->visible()) << "before pour " << k;
    EXPECT_FALSE(tapButton("btnNext"));
    pourInto(pours[k]);
  }
  EXPECT_TRUE(piece("btnNext")->visible());
  pressButton("btnNext");
  ticks();
  EXPECT_EQ(phase(), S3_Main::PHASE_COOL);
}

INSTANTIATE_TEST_SUITE_P(Orders, PourOrderTest,
                         ::testing::Values(std::vector<int>{2, 0, 1}, std::vector<int>{1, 1, 2, 0},
                                           std::vector<int>{0, 1, 2}));

TEST_F(MoldTest, ACavityPouredAgainAndAgainHoldsAtMostFourChildrenTheNewestOnTop) {
  std::vector<rt::DisplayObjectPtr> pours;
  // chocos[0] holds the newest pour, so each clip is kept here. After six pours the four children
  // are the art's well, the cavity and pours 4 and 5; holding the older pointers also keeps a new
  // clip from reusing an old address.
  for (int k = 0; k < 6; ++k) {
    pourInto(0);
    pours.push_back(sub().chocos[0]);
    EXPECT_LE(slot(0).numChildren(), 4);
  }
  ASSERT_EQ(slot(0).numChildren(), 4);
  EXPECT_EQ(slot(0).getChildAt(1), sub().molds[0]);  // the cavity stays
  EXPECT_EQ(slot(0).getChildAt(2), pours[4]);
  EXPECT_EQ(slot(0).getChildAt(3), pours[5]);
}

TEST_F(MoldTest, APourIsTheShapeInTheChosenColourAndATapChoosesTheColour) {
  EXPECT_EQ(sub().colorId, 0);
  chooseColour(11);
  EXPECT_EQ(sub().colorId, 11);
  // Frames count from 1 and colours from 0, so colour 11 stands at frame 12; the stream below
  // follows the same rule.
  EXPECT_EQ(piece<rt::MovieClip>("moldMenu")->currentFrame(), 12);
  pourInto(1);
  const rt::BitmapData& base = *sub().bases[1];
  const rt::BitmapData& shape = *sub().shapeMask(1);
  int inside = 0;
  for (int y = 0; y < 500; y += 5)
    for (int x = 0; x < 500; x += 5) {
      const std::uint32_t s = shape.getPixel32(x, y);
      ASSERT_EQ(base.getPixel32(x, y) >> 24, s >> 24);
      if (s >> 24 == 0xFF) {
        ASSERT_EQ(base.getPixel32(x, y), S3_Main::COLORS[11]);
        ++inside;
      }
    }
  EXPECT_GT(inside, 100);
  // The pour clip shows it.
  auto image = sub().chocos[1]->child<rt::Container>("image");
  ASSERT_TRUE(image && image->numChildren() == 1);
  EXPECT_EQ(std::dynamic_pointer_cast<rt::Bitmap>(image->getChildAt(0))->bitmapData(), sub().bases[1]);
  auto stream = sub().chocos[1]->child<rt::MovieClip>("stream");
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->currentFrame(), 12) << "the stream falls in the colour poured";
  // A drag along the strip chooses nothing.
  const rt::Point at = centreOf("moldMenu.btnChoco3");
  dragTo(at, {at.x - 120, at.y}, 4);
  EXPECT_EQ(sub().colorId, 11);
}

class CoolTest : public MoldTest {
 protected:
  void SetUp() override {
    MoldTest::SetUp();
    pourAll();
    pressButton("btnNext");
    ticks();
    ASSERT_EQ(phase(), S3_Main::PHASE_COOL);
  }
  int flakes() { return piece<rt::Container>("snow")->numChildren(); }
};

TEST_F(CoolTest, SnowFallsEveryThirdFrameAndTheColdEndsByItselfAfter120Frames) {
  const int before = flakes();
  // Ten flakes in 30 frames is one in three. With the next 89 ticks the count is 119 and the cold
  // still holds; three more make 122, just past the limit.
  ticks(30);
  EXPECT_EQ(flakes() - before, 10);
  ticks(120 - 30 - 1);
  EXPECT_EQ(phase(), S3_Main::PHASE_COOL);
  ticks(3);
  EXPECT_EQ(phase(), S3_Main::PHASE_RELEASE);
}

TEST_F(CoolTest, ATapEndsTheColdAtOnceAndTheMouldTurnsOverToTheChoice) {
  ticks(10);
  tapAt({384, 500});
  EXPECT_EQ(phase(), S3_Main::PHASE_RELEASE);
  EXPECT_EQ(step(), S3_Sub::STEP_REVERSE);
  // The mould turns over and stops; then the chocolates show and it lifts away, and stops again.
  auto anime = piece<rt::MovieClip>("moldAnime");
  std::vector<int> stops;
  for (int i = 0; i < 120 && phase() == S3_Main::PHASE_RELEASE; ++i) {
    // A frame number is added on each tick that finds the clip stopped, so the two expected
    // entries mean that each stop is seen for a single tick. The cap of 120 ends the loop if the
    // phase never changes.
    if (!anime->isPlaying()) stops.push_back(anime->currentFrame());
    if (step() == S3_Sub::STEP_RELEASE) {
      EXPECT_EQ(piece<rt::MovieClip>("choco0")->numChildren(), 1);
    }
    ticks();
  }
  EXPECT_EQ(stops, (std::vector<int>{s3art::MOLD_STOPS[1], s3art::MOLD_STOPS[2]}));
  ASSERT_EQ(phase(), S3_Main::PHASE_SELECT);
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
  EXPECT_EQ(game().mainClip()->currentLabel(), "select");
  EXPECT_TRUE(piece("selectGuide")->visible());
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    auto choco = piece<rt::MovieClip>("choco" + std::to_string(n));
    EXPECT_EQ(sub().chocos[std::size_t(n)], choco);
    ASSERT_EQ(choco->numChildren(), 1);
    const rt::BitmapData& shown = *std::dynamic_pointer_cast<rt::Bitmap>(choco->getChildAt(0))->bitmapData();
    const rt::BitmapData& base = *sub().bases[std::size_t(n)];
    EXPECT_NE(&shown, &base);  // a shaded copy; the plain one stays for decorating
    ASSERT_TRUE(sub().shadows[std::size_t(n)]);
    int shaded = 0;
    for (int y = 0; y < 500; y += 5)
      for (int x = 0; x < 500; x += 5) shaded += shown.getPixel32(x, y) != base.getPixel32(x, y);
    EXPECT_GT(shaded, 0);
  }
}

// The home dialog stops the game: no new snow, the flakes stand still, and the cold does not run
// out meanwhile.
TEST_F(CoolTest, UnderTheHomeDialogNothingMoves) {
  ticks(100);
  pressHome();
  ASSERT_TRUE(homeAsks());
  const int before = flakes();
  const double y = piece<rt::Container>("snow")->getChildAt(0)->y();
  // 100 frames before the dialog and 60 under it would exceed the limit of 120 if the cold kept
  // counting. Once the dialog is closed, 26 more take the count past 120 and the release begins.
  ticks(60);
  EXPECT_EQ(flakes(), before);
  EXPECT_EQ(piece<rt::Container>("snow")->getChildAt(0)->y(), y);
  EXPECT_EQ(phase(), S3_Main::PHASE_COOL);
  pressButton("btnHomeNo");
  ticks();
  EXPECT_EQ(phase(), S3_Main::PHASE_COOL);
  ticks(25);
  EXPECT_EQ(phase(), S3_Main::PHASE_RELEASE);
}

TEST_F(MoldTest, UnderTheHomeDialogTheColourStripStandsStill) {
  flick("moldMenu", -40, 3);
  pressHome();
  ASSERT_TRUE(homeAsks());
  // Read once the dialog is up, so any distance the strip covered between the flick and the dialog
  // does not count.
  const double x = piece("moldMenu")->x();
  ticks(10);
  EXPECT_EQ(piece("moldMenu")->x(), x);
  EXPECT_FALSE(tapButton("btnPour0") && sub().bases[0]);
}

}  // namespace
}  // namespace s3test
