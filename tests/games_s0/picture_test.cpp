// The pen, the flattening of the decorations and the finished picture for the album.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "runtime/bitmap.h"
#include "runtime/bitmap_data.h"
#include "s0_fixture.h"

namespace s0test {
namespace {

using PictureTest = DecoratingTest;

// Colours are packed as 0xAARRGGBB: shift 24 gives the alpha, then 16, 8 and 0 give red, green and
// blue.
std::uint32_t channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// Every channel within tolerance.
bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
  // The channels become int before the subtraction, because unsigned values would wrap: 10 - 12
  // must give -2. Alpha is compared as well, so a faint line fails even in the right colour.
  for (int shift : {0, 8, 16, 24})
    if (std::abs(int(channel(a, shift)) - int(channel(b, shift))) > tolerance) return false;
  return true;
}

// Renders an object off the stage at the picture's size. Both sides of a comparison go through
// here, so a difference comes from the content and not from the way it was drawn.
rt::BitmapDataPtr drawn(const rt::DisplayObject& obj) {
  auto out = std::make_shared<rt::BitmapData>(540, 720);
  out->draw(obj);
  return out;
}

// Counts the pixels that differ in colour or alpha. It walks over a's size, so b must be at least
// as large.
int differing(const rt::BitmapData& a, const rt::BitmapData& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.getPixel32(x, y) != b.getPixel32(x, y);
  return n;
}

TEST_F(PictureTest, EachPenDrawsInItsColourAndItsLayerHoldsOnlyThePaintedPart) {
  for (int n = 0; n < 7; ++n) {
    chooseItem(3, n);
    // The lines run from y = 150 to 510, 60 apart, so that no pen paints over the middle of
    // another's line.
    const double y = 150 + 60 * n;
    stroke({150, y}, {390, y}, 12);
    ASSERT_EQ(int(layer().size()), n + 1);
    auto line = std::dynamic_pointer_cast<rt::Bitmap>(layer().back());
    ASSERT_TRUE(line) << "pen " << n;
    const rt::BitmapData& px = *line->bitmapData();
    EXPECT_LT(px.width() * px.height(), 540 * 720 / 10) << "pen " << n;
    // The cut bitmap sits at its own place in the layer, so a point of the picture becomes a pixel
    // of it by taking away that place.
    std::uint32_t middle = px.getPixel32(int(270 - line->x()), int(y - line->y()));
    EXPECT_TRUE(near(middle, S0_Main::BRUSH_COLORS[n], 32)) << "pen " << n << std::hex << " got " << middle;
    EXPECT_EQ(state(), "deco");
  }
}

TEST_F(PictureTest, AStrokeLayerShowsExactlyWhatItsWholeCanvasShowed) {
  chooseItem(3, 2);
  rt::Point a = onPicture(120, 200), b = onPicture(420, 520);
  press(a);
  ticks();
  ASSERT_EQ(state(), "draw");
  // This pointer keeps the full-size canvas alive after the game has let go of it, for the
  // comparison at the end.
  rt::BitmapDataPtr whole = sub().canvas;
  ASSERT_EQ(whole->width(), 540);
  // Each odd step swings 30 lower, so the paint reaches beyond the straight line from a to b; a
  // cut that followed only the two ends would lose some of it.
  for (int i = 1; i <= 10; ++i) {
    stage().pointerMove(a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10 + (i % 2) * 30);
    ticks();
  }
  release(b);
  ticks();
  ASSERT_EQ(state(), "deco");
  EXPECT_NE(sub().canvas, whole) << "the layer let go of the whole canvas";
  EXPECT_EQ(differing(*drawn(*sub().container), *drawn(rt::Bitmap(whole))), 0);
}

TEST_F(PictureTest, UndoTakesAStrokeAwayAndRedoBringsItBack) {
  chooseItem(3, 0);
  stroke({150, 300}, {390, 300}, 8);
  auto line = layer().back();
  pressButton("btnUndo");
  EXPECT_TRUE(layer().empty());
  pressButton("btnRedo");
  ASSERT_EQ(layer().size(), 1u);
  // The very same object returns, not a stroke painted afresh.
  EXPECT_EQ(layer()[0], line);
}

class FinishTest : public DecoratingTest {
 protected:
  void SetUp() override {
    DecoratingTest::SetUp();
    chooseItem(0, 5);
    // The cream dragged half out of the picture on the right.
    drag(onPicture(270, 340).x, onPicture(270, 340).y, 30, 0, 8, 0, false);
    // 270 + 8 * 30 = 510, which leaves 30 pixels to the picture's edge at 540. The tests below
    // rely on the cream reaching over it.
    ASSERT_DOUBLE_EQ(sub().cream->x(), 510);
    chooseItem(2, 0);
    placeAt(120, 520);
    chooseItem(3, 4);
    stroke({60, 640}, {480, 640}, 10);
    // Taken last, with a cream, a decoration and a stroke in place, and before "next" flattens
    // them and drops the container.
    before = drawn(*sub().container);
  }
  rt::BitmapDataPtr before;
};

TEST_F(FinishTest, NextFlattensTheDecorationsIntoOneBitmapCutToThePicture) {
  pressButton("btnNext");
  EXPECT_EQ(state(), "lap");
  EXPECT_EQ(game().mainClip()->currentLabel(), "lap");
  EXPECT_FALSE(piece("cake.guide")->visible());
  auto deco = piece<rt::Container>("cake.deco");
  ASSERT_EQ(deco->numChildren(), 1);
  auto flat = std::dynamic_pointer_cast<rt::Bitmap>(deco->getChildAt(0));
  ASSERT_TRUE(flat);
  // One bitmap serves both as the cake's decoration and as the image the game holds for saving,
  // not a copy of it.
  EXPECT_EQ(flat->bitmapData(), game().saveImage());
  EXPECT_DOUBLE_EQ(flat->x(), 0);
  EXPECT_EQ(flat->bitmapData()->width(), 540);
  EXPECT_EQ(flat->bitmapData()->height(), 720);
  EXPECT_EQ(differing(*flat->bitmapData(), *before), 0);
  EXPECT_GT(flat->bitmapData()->getPixel32(539, 300) >> 24, 0u) << "the cream reaches the edge";
  EXPECT_EQ(flat->getBounds(deco.get()).right(), 540) << "and no further";
  // With the container gone, the fixture's layer(), onPicture() and placeAt() can no longer be
  // used from here on.
  EXPECT_EQ(sub().container, nullptr);
  EXPECT_EQ(piece<rt::MovieClip>("cake.lap")->currentFrame(), 1);
  // The selection takes its shape from the first lap design, the one chosen at the start.
  EXPECT_EQ(piece("lapMenu.select")->mask(), piece("lapMenu.btnLap0"));

  EXPECT_FALSE(tapButton("btnUndo")) << "the decorations are set";
  EXPECT_EQ(deco->numChildren(), 1);
}

TEST_F(FinishTest, SaveHandsTheAlbumTheWholeCupcakeOnClearGround) {
  pressButton("btnNext");
  tapPart("lapMenu.btnLap3");
  EXPECT_EQ(sub().lapId, 3);
  EXPECT_EQ(piece<rt::MovieClip>("cake.lap")->currentFrame(), 4);
  pressButton("btnNext");
  EXPECT_EQ(state(), "finish");
  EXPECT_EQ(game().mainClip()->currentLabel(), "finish");
  ticks(20);  // the save button pops in
  // Kept to show that saving makes a new picture: the flattened one holds the decorations alone,
  // the album's also the cup and the lap design.
  rt::BitmapDataPtr flattened = game().saveImage();
  pressButton("btnSave");
  EXPECT_EQ(game().scene(), SubGameShell::SCENE_ALBUM);
  // From here sub() of the fixture would dereference null; only game() may be asked.
  EXPECT_EQ(game().sub(), nullptr) << "the visit's state is dropped";
  const rt::BitmapDataPtr picture = game().saveImage();
  ASSERT_TRUE(picture);
  EXPECT_NE(picture, flattened);
  EXPECT_EQ(picture->width(), 540);
  EXPECT_EQ(picture->height(), 720);
  EXPECT_TRUE(picture->transparent());
  for (auto [x, y] : {std::pair{0, 0}, {539, 0}, {0, 719}, {539, 719}})
    EXPECT_EQ(picture->getPixel32(x, y) >> 24, 0u) << x << "," << y;
  EXPECT_EQ(picture->getPixel32(70, 30) >> 24, 0u) << "where the guide's dots were";
  EXPECT_EQ(picture->getPixel32(270, 300) >> 24, 0xFFu) << "the cream";
  EXPECT_EQ(picture->getPixel32(270, 560) >> 24, 0xFFu) << "the cup";
  EXPECT_GT(picture->getPixel32(30, 400) >> 24, 0u) << "the lap design";
}

TEST_F(FinishTest, ConfettiFallsOnEverySecondFrame) {
  pressButton("btnNext");
  pressButton("btnNext");
  ASSERT_EQ(state(), "finish");
  auto paper = piece<rt::Container>("paper");
  ASSERT_TRUE(paper);
  // Some paper may already have fallen, so only the growth counts: 20 frames at one piece in two
  // make 10.
  const int before = paper->numChildren();
  ticks(20);
  EXPECT_EQ(paper->numChildren() - before, 10);
  for (const auto& piece : paper->children()) {
    // The stage is 768 wide, and pieces may start up to 12 outside it on either side.
    EXPECT_GE(piece->x(), -12);
    EXPECT_LT(piece->x(), 768 + 12);
  }
}

}  // namespace
}  // namespace s0test
