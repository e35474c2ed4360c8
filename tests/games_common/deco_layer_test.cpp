// The decorating layer on a small picture: items placed and turned, and found under a point;
// strokes in the chosen pen or showing the chosen pattern, undo and redo in their order, the
// oldest layers merged down to a limit, and the layer flattened into the picture in its own place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "games/common/DecoLayer.h"
#include "runtime/bevel_filter.h"
#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/player.h"
#include "runtime/shape.h"

namespace {

constexpr int W = 60, H = 40;
constexpr std::uint32_t RED = 0xFFE02020u, BLUE = 0xFF2040E0u, GREEN = 0xFF20A040u;

using Children = std::vector<rt::DisplayObjectPtr>;

// A square centred on its origin, so that a turn keeps it in place.
std::shared_ptr<rt::Shape> square(std::uint32_t argb, double side) {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().beginFill(argb);
  s->graphics().drawRect(-side / 2, -side / 2, side, side);
  s->graphics().endFill();
  return s;
}

bool samePixels(const rt::BitmapData& a, const rt::BitmapData& b) {
  // The sizes are compared first and && stops there on a mismatch, so std::equal never reads past
  // the end of b. The match is exact, with no tolerance per channel.
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.pixels(), a.pixels() + std::size_t(a.width()) * std::size_t(a.height()), b.pixels());
}

std::uint32_t alpha(std::uint32_t argb) { return argb >> 24; }

struct DecoLayerTest : ::testing::Test {
  // A test changes setup before it makes a layer. A layer has to keep the values it was made with:
  // the limit test makes two from this one setup with different limits.
  DecoLayer::Setup setup{.width = W,
                         .height = H,
                         .penInterval = 1,
                         .penColors = {RED, BLUE, GREEN},
                         .penSizes = {4, 8},
                         .turnStep = 90};

  // A layer with the setup, open on a new sheet at the stage's origin: stage points are the
  // picture's.
  std::unique_ptr<DecoLayer> openSheet() {
    auto layer = std::make_unique<DecoLayer>(setup);
    auto sheet = std::make_shared<rt::Sprite>();
    player.stage().addChild(sheet);
    layer->open(sheet);
    return layer;
  }
  // One stroke from one point of the picture to another, a frame for each of steps.
  static void stroke(rt::Player& player, DecoLayer& layer, rt::Point from, rt::Point to, int steps = 4) {
    // startStroke() takes no point, so the pointer has to be at the start already; after that the
    // layer learns of movement through the stage and the player's frames.
    player.stage().pointerMove(from.x, from.y);
    ASSERT_TRUE(layer.startStroke());
    for (int i = 1; i <= steps; ++i) {
      // From 10 to 50 in 4 steps this moves to 20, 30, 40 and 50, so the last frame lies exactly
      // on the end point.
      player.stage().pointerMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
      player.tick();
    }
    layer.endStroke();
  }
  void stroke(rt::Point from, rt::Point to) { stroke(player, *layer, from, to); }
  const Children& order() { return layer->container()->children(); }
  rt::BitmapDataPtr shown() { return layer->picture(layer->container().get()); }

  rt::Player player;
  std::unique_ptr<DecoLayer> layer;
};

TEST_F(DecoLayerTest, ItemsGoOnTopWhereAddedAndOnlyTurningOnesTakeAndStepTheTurn) {
  layer = openSheet();
  auto drawn = square(RED, 6), first = square(RED, 6), second = square(RED, 6), again = square(RED, 6);
  drawn->setRotation(30);
  layer->add(drawn, {10, 12});
  layer->addTurning(first, {20, 12});
  layer->addTurning(second, {30, 12});
  EXPECT_DOUBLE_EQ(drawn->rotation(), 30) << "added as drawn";
  EXPECT_DOUBLE_EQ(first->rotation(), 0);
  EXPECT_DOUBLE_EQ(second->rotation(), 90);
  // turn() is what the next turning item would get: with steps of 90 the two took 0 and 90, and
  // the plain add before them stepped nothing.
  EXPECT_DOUBLE_EQ(layer->turn(), 180);
  layer->restartTurns();
  layer->addTurning(again, {40, 12});
  EXPECT_DOUBLE_EQ(again->rotation(), 0);
  EXPECT_EQ(order(), (Children{drawn, first, second, again}));
  EXPECT_DOUBLE_EQ(drawn->x(), 10);
  EXPECT_DOUBLE_EQ(drawn->y(), 12);

  layer->open(layer->container());
  EXPECT_DOUBLE_EQ(layer->turn(), 0) << "a new opening turns from 0";
  EXPECT_EQ(order().size(), 4u) << "and keeps what the container holds";
}

TEST_F(DecoLayerTest, AStrokeIsDrawnOnAWholeCanvasOnTopAndKeepsOnlyItsPaintedPartInThePen) {
  layer = openSheet();
  auto below = square(RED, 6);
  layer->add(below, {5, 5});
  ASSERT_TRUE(layer->choosePen(1, 1));  // blue, 8 pixels across
  player.stage().pointerMove(10, 20);
  ASSERT_TRUE(layer->startStroke());
  // Kept to compare after the stroke ends: the same display object has to stay in the container
  // while its bitmap is cut down.
  auto line = std::dynamic_pointer_cast<rt::Bitmap>(order().back());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->bitmapData(), layer->canvas());
  EXPECT_EQ(layer->canvas()->width(), W);
  EXPECT_EQ(layer->canvas()->height(), H);
  player.stage().pointerMove(50, 20);
  player.tick();
  layer->endStroke();

  ASSERT_EQ(order(), (Children{below, line}));
  EXPECT_EQ(line->bitmapData(), layer->canvas()) << "the canvas is the kept part";
  EXPECT_LT(line->bitmapData()->height(), H / 2) << "a row of the picture, not all of it";
  auto picture = shown();
  EXPECT_EQ(picture->getPixel32(30, 20), BLUE);
  // The line is centred on row 20 and reaches 4 rows to either side, so row 22 lies in it, while
  // rows 26 and 14, each 6 away, do not.
  EXPECT_EQ(alpha(picture->getPixel32(30, 22)), 0xFFu) << "8 pixels across";
  EXPECT_EQ(alpha(picture->getPixel32(30, 26)), 0u);
  EXPECT_EQ(alpha(picture->getPixel32(30, 14)), 0u);
}

TEST_F(DecoLayerTest, AColourOrSizeNotInTheSetupLeavesThePenAsItWas) {
  layer = openSheet();
  ASSERT_TRUE(layer->choosePen(2, 0));
  // Valid colours are 0 to 2 and valid sizes 0 to 1, so each pair is wrong in one part. The last
  // two name colour 0, which is valid: were the colour taken before the size was checked, the
  // stroke below would be red.
  for (auto [color, size] : {std::pair{3, 0}, {-1, 0}, {0, 2}, {0, -1}})
    EXPECT_FALSE(layer->choosePen(color, size)) << color << "," << size;
  stroke({10, 20}, {50, 20});
  EXPECT_EQ(shown()->getPixel32(30, 20), GREEN);
  // Row 23 is 3 below the middle: outside a pen of 4, which reaches 2, but inside one of 8, which
  // reaches 4.
  EXPECT_EQ(alpha(shown()->getPixel32(30, 23)), 0u) << "still 4 pixels across";
}

TEST_F(DecoLayerTest, TheSetupsFiltersShadeEachFinishedStrokeWithinItsShape) {
  layer = openSheet();
  stroke({10, 20}, {50, 20});
  auto plain = shown();
  setup.strokeFilters = {std::make_shared<rt::BevelFilter>(2, 45, 0xFFFFFF, 1, 0x000000, 1, 2, 2, 1, 1, false)};
  layer = openSheet();
  stroke({10, 20}, {50, 20});
  auto shaded = shown();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (alpha(plain->getPixel32(x, y)) == 0) {
        // Pixels bare in the plain stroke must stay bare; the check after the loops keeps a filter
        // that does nothing from passing.
        EXPECT_EQ(alpha(shaded->getPixel32(x, y)), 0u) << x << "," << y;
      }
  EXPECT_FALSE(samePixels(*shaded, *plain)) << "the bevel's light and shade";
}

// The surface: a disc in the left half of the picture as the mask, and a shading that is dark
// over the disc's lower half.
struct SurfaceLooks {
  rt::BitmapDataPtr mask = std::make_shared<rt::BitmapData>(W, H);
  rt::BitmapDataPtr shading = std::make_shared<rt::BitmapData>(W, H);
  static constexpr int CX = 20, CY = 20, R = 14;
  // The disc spans 6 to 34 both ways. The shading fills rows 20 and below over the whole width, so
  // it also covers pixels off the disc, where nothing of it may show.
  SurfaceLooks() {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if ((x - CX) * (x - CX) + (y - CY) * (y - CY) <= R * R) mask->setPixel32(x, y, 0xFFFFA687u);
    shading->fillRect({0, CY, double(W), double(H - CY)}, 0xC0000000u);
  }
};

TEST_F(DecoLayerTest, OnASurfaceAStrokeCrossingItsEdgeLeavesNothingOutsideItsShape) {
  SurfaceLooks surface;
  auto sheet = std::make_shared<rt::Sprite>();
  player.stage().addChild(sheet);
  layer = std::make_unique<DecoLayer>(setup);
  layer->open(sheet, {.mask = surface.mask, .shading = nullptr});
  ASSERT_TRUE(layer->choosePen(0, 1));
  stroke({2, 20}, {58, 20});  // across the disc and out on both sides
  auto picture = shown();
  int inside = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (alpha(surface.mask->getPixel32(x, y)) == 0) {
        EXPECT_EQ(alpha(picture->getPixel32(x, y)), 0u) << x << "," << y;
      } else if (alpha(picture->getPixel32(x, y)) != 0) {
        ++inside;
      }
    }
  // In the 8 rows of the stroke the disc is at least 27 pixels wide, some 216 in all, so 160
  // leaves room for the pen's edges but fails a stroke that was mostly cut away.
  EXPECT_GT(inside, 8 * 20) << "the part on the disc is painted";
}

TEST_F(DecoLayerTest, AFinishedStrokeTakesOnTheSurfacesShadingWhereItLiesAndOnlyThere) {
  SurfaceLooks surface;
  // setup is captured by reference, so the relief set further down reaches the third call and not
  // the first two. Each call uses a new sheet and layer, and the picture it returns outlasts that
  // layer.
  auto paint = [&](DecoLayer::Surface looks) {
    auto sheet = std::make_shared<rt::Sprite>();
    player.stage().addChild(sheet);
    layer = std::make_unique<DecoLayer>(setup);
    layer->open(sheet, looks);
    layer->choosePen(0, 1);
    stroke({20, 10}, {20, 30});  // down through the disc's middle, from light into shade
    return shown();
  };
  auto plain = paint({.mask = surface.mask, .shading = nullptr});
  auto shaded = paint({.mask = surface.mask, .shading = surface.shading});
  // The shading starts at row 20, so row 14 must match exactly and row 26 must be darker; the
  // stroke from 10 to 30 covers both.
  EXPECT_EQ(shaded->getPixel32(20, 14), plain->getPixel32(20, 14)) << "no shading above the middle";
  const std::uint32_t lit = plain->getPixel32(20, 26), dark = shaded->getPixel32(20, 26);
  EXPECT_EQ(alpha(dark), alpha(lit));
  EXPECT_LT(dark >> 16 & 0xFF, lit >> 16 & 0xFF) << "darker in the shade";
  EXPECT_EQ(alpha(shaded->getPixel32(40, 26)), 0u) << "the shading shows only through the stroke";

  setup.strokeRelief = std::make_shared<rt::BevelFilter>(2, 45, 0xFFFFFF, 0.5, 0x000000, 0.5, 2, 2, 1, 1, true);
  auto relief = paint({.mask = surface.mask, .shading = nullptr});
  EXPECT_FALSE(samePixels(*relief, *plain)) << "the stroke's own light and shade";
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (alpha(plain->getPixel32(x, y)) == 0) {
        EXPECT_EQ(alpha(relief->getPixel32(x, y)), 0u) << x << "," << y;
      }
}

TEST_F(DecoLayerTest, TheTopmostItemUnderAPointIsFoundPastTheStrokesAboveIt) {
  layer = openSheet();
  auto low = square(RED, 10), high = square(BLUE, 10);
  layer->add(low, {20, 20});
  layer->add(high, {24, 20});
  // The squares are 10 wide, so low covers x 15 to 25 and high 19 to 29: 22 is in both and the
  // upper one wins, 16 is in low alone.
  EXPECT_EQ(layer->topmostItemAt({22, 20}), high);
  EXPECT_EQ(layer->topmostItemAt({16, 20}), low);
  stroke({10, 20}, {50, 20});
  EXPECT_EQ(layer->topmostItemAt({22, 20}), high) << "a stroke is not an item";
  EXPECT_EQ(layer->topmostItemAt({45, 20}), nullptr) << "on the stroke alone";
  EXPECT_EQ(DecoLayer(setup).topmostItemAt({22, 20}), nullptr) << "closed";
}

TEST_F(DecoLayerTest, UndoTakesTheTopmostAndRedoPutsTheLastUndoneAboveWhatCameSince) {
  layer = openSheet();
  auto a = square(RED, 6), b = square(BLUE, 6), c = square(GREEN, 6);
  layer->add(a, {10, 10});
  stroke({10, 20}, {50, 20});
  auto s = order().back();
  layer->add(b, {20, 10});
  EXPECT_EQ(layer->undo(), b);
  EXPECT_EQ(layer->undo(), s);
  // Something new after an undo does not drop what was undone: s and b stay waiting, and redo
  // gives back s first, as the last one undone.
  layer->add(c, {30, 10});
  EXPECT_EQ(layer->redo(), s);
  // Redo puts a layer on top, not back in its old place: s was drawn before c was added and now
  // lies above it.
  EXPECT_EQ(order(), (Children{a, c, s}));
  EXPECT_EQ(layer->redo(), b);
  EXPECT_EQ(layer->redo(), nullptr);
  EXPECT_EQ(order(), (Children{a, c, s, b}));
  for (const auto& expected : Children{b, s, c, a}) EXPECT_EQ(layer->undo(), expected);
  EXPECT_EQ(layer->undo(), nullptr);
  EXPECT_TRUE(order().empty());
}

TEST_F(DecoLayerTest, AStrokePastTheLimitMergesTheOldestIntoTheBottomLayerShowingTheSame) {
  setup.maxLayers = 2;
  layer = openSheet();
  // A limit of 0 means no limit here, so the second layer keeps its three children apart and
  // serves as the expected picture.
  setup.maxLayers = 0;
  auto unlimited = openSheet();
  for (DecoLayer* each : {layer.get(), unlimited.get()}) {
    auto item = square(BLUE, 12);
    item->setRotation(45);
    each->add(item, {20, 12});
    each->choosePen(0, 1);
    stroke(player, *each, {10, 8}, {50, 16});
    each->choosePen(2, 0);
    stroke(player, *each, {10, 30}, {50, 24});
  }
  ASSERT_EQ(unlimited->container()->numChildren(), 3);
  // The item and two strokes make three, one over the limit of 2, so the lowest two become one
  // bitmap and the second stroke stays a layer of its own.
  ASSERT_EQ(order().size(), 2u);
  auto bottom = std::dynamic_pointer_cast<rt::Bitmap>(order()[0]);
  ASSERT_TRUE(bottom) << "the item and the first stroke, merged";
  EXPECT_LT(bottom->bitmapData()->width() * bottom->bitmapData()->height(), W * H) << "kept to its painted part";
  EXPECT_TRUE(samePixels(*shown(), *unlimited->picture(unlimited->container().get())));

  EXPECT_NE(layer->undo(), nullptr);
  EXPECT_EQ(layer->undo(), bottom) << "the merged layer is undone as one";
  EXPECT_TRUE(order().empty());
}

TEST_F(DecoLayerTest, FlattenShowsThePictureInTheLayersPlaceCutToItsSizeAndClosesTheLayer) {
  auto parent = std::make_shared<rt::Sprite>();
  auto under = square(GREEN, 4), over = square(GREEN, 4);
  auto sheet = std::make_shared<rt::Sprite>();
  parent->addChild(under);
  parent->addChild(sheet);
  parent->addChild(over);
  sheet->setPosition(5, 7);
  sheet->setScaleX(2);
  layer = std::make_unique<DecoLayer>(setup);
  layer->open(sheet);
  layer->add(square(RED, 20), {55, 10});  // half of it beyond the right edge
  // Undone before flattening, so that something is waiting for redo() when the layer closes; the
  // null from redo() below would otherwise prove nothing.
  auto undone = square(BLUE, 6);
  layer->add(undone, {30, 30});
  layer->undo();
  auto before = shown();

  rt::BitmapDataPtr flat = layer->flatten();
  ASSERT_EQ(parent->numChildren(), 3);
  EXPECT_EQ(parent->getChildAt(0), under);
  EXPECT_EQ(parent->getChildAt(2), over);
  auto picture = std::dynamic_pointer_cast<rt::Bitmap>(parent->getChildAt(1));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bitmapData(), flat);
  EXPECT_DOUBLE_EQ(picture->x(), 5);
  EXPECT_DOUBLE_EQ(picture->y(), 7);
  EXPECT_DOUBLE_EQ(picture->scaleX(), 2);
  EXPECT_EQ(flat->width(), W);
  EXPECT_EQ(flat->height(), H);
  EXPECT_TRUE(samePixels(*flat, *before));
  // Column 59 is the picture's last. The square reaches from 45 to 65, so it must be cut at the
  // edge and not end before it.
  EXPECT_EQ(flat->getPixel32(W - 1, 10), RED);
  EXPECT_EQ(sheet->parent(), nullptr);

  EXPECT_FALSE(layer->isOpen());
  EXPECT_EQ(layer->canvas(), nullptr);
  EXPECT_EQ(layer->redo(), nullptr) << "what was undone is let go";
  auto late = square(RED, 6);
  layer->add(late, {10, 10});
  EXPECT_EQ(late->parent(), nullptr);
  EXPECT_FALSE(layer->startStroke());
  EXPECT_EQ(layer->undo(), nullptr);
}

TEST_F(DecoLayerTest, ALayerNeverOpenedOrAPenThatRefusesLeavesEverythingAsItWas) {
  DecoLayer closed(setup);
  EXPECT_FALSE(closed.startStroke());
  EXPECT_FALSE(closed.choosePen(0));
  EXPECT_EQ(closed.undo(), nullptr);
  EXPECT_EQ(closed.redo(), nullptr);
  // Even when closed, flatten() gives a blank picture of the full size, not null.
  auto empty = closed.flatten();
  EXPECT_EQ(empty->width(), W);
  EXPECT_TRUE(samePixels(*empty, rt::BitmapData(W, H)));

  // An interval of 0 is what makes the pen refuse. The layer is open this time, so a refused start
  // must also leave no empty canvas in the container, where undo() would find it.
  setup.penInterval = 0;
  layer = openSheet();
  player.stage().pointerMove(10, 20);
  EXPECT_FALSE(layer->startStroke());
  EXPECT_TRUE(order().empty()) << "no layer the pen never painted on";
  EXPECT_EQ(layer->canvas(), nullptr);
}

TEST_F(DecoLayerTest, APatternPensStrokesShowThePictureChosenWhenEachBegan) {
  // A round brush 6 pixels across of the setup, and two pictures of one colour each.
  setup.penType = PaintTool::PATTERN;
  // The brush lends its shape and not its colour: it is black, yet the strokes below come out in
  // the pattern's red and blue.
  setup.penBrushes = {PaintTool::makeBrush(0xFF000000u, 6)};
  auto red = std::make_shared<rt::BitmapData>(W, H, true, RED);
  auto blue = std::make_shared<rt::BitmapData>(W, H, true, BLUE);
  layer = openSheet();
  player.stage().pointerMove(10, 10);
  EXPECT_FALSE(layer->startStroke()) << "no picture chosen yet";
  EXPECT_TRUE(order().empty());
  EXPECT_FALSE(layer->choosePattern(nullptr));
  ASSERT_TRUE(layer->choosePattern(red));
  stroke({10, 10}, {50, 10});
  ASSERT_TRUE(layer->choosePattern(blue));
  stroke({10, 30}, {50, 30});
  ASSERT_EQ(order().size(), 2u);
  auto picture = shown();
  // Blue had been chosen by the time this picture was taken, so red here shows that a finished
  // stroke keeps its own pattern.
  EXPECT_EQ(picture->getPixel32(30, 10), RED);
  EXPECT_EQ(picture->getPixel32(30, 30), BLUE);
  EXPECT_EQ(alpha(picture->getPixel32(30, 20)), 0u) << "only where the brush went";
}

}  // namespace
