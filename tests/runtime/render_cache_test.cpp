// Frames drawn again and again reuse rasters of what they showed before: they must look like the
// first frame, and show every change at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#include "render_fixture.h"
#include "runtime/bitmap.h"
#include "runtime/render_cache.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace rt {
namespace {

using namespace rt::testing;

constexpr int SIZE = 120;
// Enough frames for every raster to be made and then used.
constexpr int FRAMES = 4;

BitmapData render(const Stage& stage) {
  BitmapData frame(SIZE, SIZE, false);
  renderStage(stage, frame);
  return frame;
}

std::shared_ptr<BitmapData> halves(std::uint32_t left, std::uint32_t right) {
  auto data = std::make_shared<BitmapData>(2, 2);
  data->fillRect({0, 0, 1, 2}, left);
  data->fillRect({1, 0, 1, 2}, right);
  return data;
}

struct Parts {
  std::shared_ptr<Shape> shape = std::make_shared<Shape>();
  std::shared_ptr<TextField> text = std::make_shared<TextField>(110, 36);
  std::shared_ptr<BitmapData> pixels = halves(RED, BLUE);
  std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(pixels, false);

  explicit Parts(Stage& stage) {
    shape->graphics().lineStyle(4, BLACK);
    shape->graphics().beginFill(RED);
    shape->graphics().drawRoundRect(0, 0, 50, 40, 12, 12);
    shape->setPosition(10, 10);
    shape->setRotation(10);
    TextFormat f;
    f.size = 28;
    text->setFormat(f);
    text->setText("■■■");
    text->setPosition(4, 80);
    bitmap->setScale(20);  // 40 x 40, each half 20 wide
    bitmap->setPosition(70, 10);
    stage.addChild(shape);
    stage.addChild(text);
    stage.addChild(bitmap);
  }
};

TEST(RenderCache, RepeatedFramesLookLikeTheFirst) {
  Stage stage(SIZE, SIZE);
  Parts parts(stage);
  parts.shape->setAlpha(0.6);  // a fill and a stroke: fades as one
  parts.bitmap->setRotation(15);
  parts.bitmap->setSmoothing(true);
  BitmapData first = render(stage);
  for (int i = 1; i < FRAMES; ++i) {
    BitmapData again = render(stage);
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x)
        ASSERT_TRUE(pixelNear(again, {x, y, first.getPixel32(x, y), 2})) << "frame " << i;
  }
}

// A budget too small for every raster drops the least recently shown: frames look the same, and
// the rasters never hold more than the budget.
TEST(RenderCache, KeepsToItsBudget) {
  Stage roomy(SIZE, SIZE), tight(SIZE, SIZE);
  Parts roomyParts(roomy), tightParts(tight);
  constexpr std::size_t BUDGET = 20000;  // one of the three rasters
  tight.renderCache().setBudget(BUDGET);
  for (int i = 0; i < FRAMES; ++i) {
    BitmapData want = render(roomy), got = render(tight);
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x)
        ASSERT_TRUE(pixelNear(got, {x, y, want.getPixel32(x, y), 2})) << "frame " << i;
    EXPECT_LE(tight.renderCache().bytes(), BUDGET) << "frame " << i;
  }
  EXPECT_GT(roomy.renderCache().bytes(), BUDGET) << "the budget made no difference";
  roomy.renderCache().setBudget(0);
  EXPECT_EQ(roomy.renderCache().bytes(), 0u);
}

// The rasters of a screen left behind go once it has not been shown for a while, whatever room
// the budget has left; those of what is still shown stay.
TEST(RenderCache, LetsGoOfWhatIsNoLongerShown) {
  Stage stage(SIZE, SIZE);
  Parts parts(stage);
  for (int i = 0; i < FRAMES; ++i) render(stage);
  std::size_t all = stage.renderCache().bytes();
  ASSERT_GT(all, 0u);
  parts.shape->setVisible(false);
  parts.bitmap->setVisible(false);
  for (std::uint64_t i = 0; i < RenderCache::MAX_UNSHOWN_FRAMES; ++i) render(stage);
  EXPECT_EQ(stage.renderCache().bytes(), all) << "let go too soon";
  render(stage);
  std::size_t textOnly = stage.renderCache().bytes();
  EXPECT_GT(textOnly, 0u) << "the shown text's raster went too";
  EXPECT_LT(textOnly, all);
}

// Art drawn from one raster of itself while its size changes: it looks as drawn at each size, is
// made again when what it holds changes, and stays sharp when it grows past the raster's size;
// told the largest size it takes, its raster is made at that size at once and never again.
TEST(RenderCache, RasterizedArtLooksAsDrawnAtEverySize) {
  auto art = [](Stage& stage) {
    auto holder = std::make_shared<Sprite>();
    auto disc = std::make_shared<Shape>();
    disc->graphics().beginFill(RED);
    disc->graphics().drawRect(-20, -20, 40, 40);
    disc->graphics().beginFill(BLUE);
    disc->graphics().drawRect(-5, -5, 10, 10);
    holder->addChild(disc);
    holder->setPosition(60, 60);
    stage.addChild(holder);
    return std::make_pair(holder, disc);
  };
  for (double largest : {0.0, 2.0}) {
    SCOPED_TRACE(largest);
    Stage drawn(SIZE, SIZE), rastered(SIZE, SIZE);
    auto [plain, plainDisc] = art(drawn);
    auto [shop, shopDisc] = art(rastered);
    shop->setRasterized(true, largest);
    std::size_t firstRaster = 0;
    for (double scale : {0.8, 0.5, 0.65, 1.0, 2.0, 1.3}) {
      plain->setScale(scale);
      shop->setScale(scale);
      BitmapData want = render(drawn), got = render(rastered);
      if (!firstRaster) firstRaster = rastered.renderCache().bytes();
      if (largest > 0) {
        EXPECT_EQ(rastered.renderCache().bytes(), firstRaster) << "made again at " << scale;
      }
      int off = 0;
      for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
          std::uint32_t a = want.getPixel32(x, y), b = got.getPixel32(x, y);
          int d = 0;
          for (int c = 0; c < 32; c += 8) d = std::max(d, std::abs(int(a >> c & 255) - int(b >> c & 255)));
          off += d > 8;
        }
      // Only edge pixels may differ, by the shades of their antialiasing.
      EXPECT_LE(off, 4 * 40 * scale + 8) << "scale " << scale;
      expectPixels(got, {{60, 60, BLUE}, {60 + int(12 * scale), 60, RED}, {60 + int(25 * scale), 60, WHITE}});
    }
    shopDisc->graphics().clear();
    shopDisc->graphics().beginFill(BLUE);
    shopDisc->graphics().drawRect(-20, -20, 40, 40);
    expectPixels(render(rastered), {{60 + 20, 60, BLUE}});
  }
}

struct Change {
  const char* name;
  std::function<void(Parts&)> change;
  std::vector<PixelCheck> before, after;
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class RenderCacheChange : public ::testing::TestWithParam<Change> {};

TEST_P(RenderCacheChange, ShowsAtOnce) {
  Stage stage(SIZE, SIZE);
  Parts parts(stage);
  for (int i = 0; i < FRAMES; ++i) expectPixels(render(stage), GetParam().before);
  GetParam().change(parts);
  expectPixels(render(stage), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RenderCacheChange,
    ::testing::Values(
        Change{"a redrawn shape",
               [](Parts& p) {
                 p.shape->graphics().clear();
                 p.shape->graphics().beginFill(BLUE);
                 p.shape->graphics().drawRoundRect(0, 0, 50, 40, 12, 12);
               },
               {{30, 30, RED}},
               {{30, 30, BLUE}}},
        Change{"a moved shape",
               [](Parts& p) { p.shape->setX(p.shape->x() + 0.5); },
               {{30, 30, RED}},
               {{30, 30, RED}}},
        Change{"a shape turned further",
               [](Parts& p) { p.shape->setRotation(90); },
               {{40, 20, RED}},
               {{40, 20, WHITE}, {5, 30, RED}}},
        Change{"new text",
               [](Parts& p) { p.text->setText(""); },
               {{20, 98, BLACK, 60}},
               {{20, 98, WHITE}}},
        Change{"a new text colour",
               [](Parts& p) {
                 TextFormat f = p.text->format();
                 f.color = BLUE;
                 p.text->setFormat(f);
               },
               {{20, 98, BLACK, 60}},
               {{20, 98, BLUE, 60}}},
        Change{"new pixels in a shown bitmap",
               [](Parts& p) { p.pixels->fillRect({0, 0, 2, 2}, 0xFF00FF00); },
               {{80, 20, RED}, {100, 20, BLUE}},
               {{80, 20, 0xFF00FF00}, {100, 20, 0xFF00FF00}}},
        Change{"a bitmap given other pixels",
               [](Parts& p) { p.bitmap->setBitmapData(halves(BLUE, RED)); },
               {{80, 20, RED}},
               {{80, 20, BLUE}, {100, 20, RED}}},
        Change{"a bitmap now smoothed",
               [](Parts& p) { p.bitmap->setSmoothing(true); },
               {{89, 20, RED, 0}},
               {{89, 20, 0xFF860079, 8}}}),
    ByName());

}  // namespace
}  // namespace rt
