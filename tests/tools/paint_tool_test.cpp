// The pen: where each stroke type lays its stamps and with which brush, the mask, the pattern,
// ending a stroke by hand, by filters and by its object leaving the tree, and refused starts.
#include <gtest/gtest.h>

#include "paint_fixture.h"
#include "runtime/bevel_filter.h"
#include "runtime/clock.h"
#include "runtime/container.h"

namespace paint_test {
namespace {

using V = std::vector<int>;
using P = std::vector<std::uint32_t>;

constexpr std::uint32_t A = 0xFFFF0000u, B = 0xFF00FF00u, C = 0xFF0000FFu;

TEST_F(PaintTest, ContinuousStrokeStartedInPlaceStampsTwicePerFrameUntilItEnds) {
  makeCanvas(5, 3);
  auto tool = faintPen(PaintTool::CONTINUOUS, 2);
  pointerAt(2, 1);
  ASSERT_TRUE(tool->start(view));
  EXPECT_TRUE(tool->painting());
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 0, 2, 0, 0}));
  frame();
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 0, 4, 0, 0}));
  frame();
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 0, 6, 0, 0}));
  tool->end();
  EXPECT_FALSE(tool->painting());
  frame();
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 0, 6, 0, 0}));
}

TEST_F(PaintTest, ContinuousStrokeSpacesStampsAlongItsPathAndEndsExactlyOnThePointer) {
  makeCanvas(11, 3);
  auto tool = faintPen(PaintTool::CONTINUOUS, 2);
  pointerAt(1, 1);
  ASSERT_TRUE(tool->start(view));
  pointerAt(9, 1);  // 8 pixels: t steps by 1/4
  frame();
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 3, 0, 1, 0, 1, 0, 1, 0, 2, 0}));
  // However far the pointer went, one frame draws once.
  pointerAt(10, 1);
  pointerAt(5, 1);
  frame();
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 3, 0, 1, 0, 3, 0, 2, 0, 3, 0}));
}

TEST_F(PaintTest, ContinuousStrokeBendsTowardsWhereItWasGoing) {
  makeCanvas(30, 30);
  auto tool = faintPen(PaintTool::CONTINUOUS, 4);
  pointerAt(4, 4);
  ASSERT_TRUE(tool->start(view));
  pointerAt(20, 4);
  frame();
  // Turning down: the control point lies 16 * 0.2 further along +x than the midpoint, so the
  // inner stamps stand at x 21.2, 21.6, 21.2 instead of 20.
  pointerAt(20, 20);
  frame();
  for (int y : {8, 12, 16}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(stampsAt(*canvas, 21, y), 1);
    EXPECT_EQ(stampsAt(*canvas, 20, y), 0);
  }
  EXPECT_EQ(stampsAt(*canvas, 20, 20), 2);
}

TEST_F(PaintTest, RotationUsesBrushesInTurnAndTheEndStampRepeatsTheLastOne) {
  makeCanvas(9, 3);
  PaintTool tool(canvas, nullptr, PaintTool::CONTINUOUS, 2, PaintTool::Brushes{pixelBrush(A), pixelBrush(B), pixelBrush(C)},
                 PaintTool::BRUSH_ROTATION);
  pointerAt(1, 1);
  ASSERT_TRUE(tool.start(view));
  EXPECT_EQ(canvas->getPixel32(1, 1), A);
  tool.setBrushType(PaintTool::BRUSH_ROTATION);  // back to A
  tool.draw(5, 1);                               // three stamps on the curve, then the end stamp
  EXPECT_EQ(row(*canvas, 1), (P{CLEAR, A, CLEAR, B, CLEAR, C, CLEAR, CLEAR, CLEAR}));
  tool.draw(7, 1);  // starts with A again on 5, then B on 7 and its end stamp
  EXPECT_EQ(row(*canvas, 1), (P{CLEAR, A, CLEAR, B, CLEAR, A, CLEAR, B, CLEAR}));
}

TEST_F(PaintTest, IntermittentStrokeStampsExactlyOneIntervalApartAndCarriesTheRest) {
  makeCanvas(10, 8);
  auto tool = faintPen(PaintTool::INTERMITTENT, 2);
  pointerAt(2, 1);
  ASSERT_TRUE(tool->start(view));
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  pointerAt(3, 1);  // less than an interval away: nothing
  frame();
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  pointerAt(7, 1);  // 2.5 intervals from the last stamp: two stamps, half an interval left over
  frame();
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 0, 1, 0, 1, 0, 1, 0, 0, 0}));
  pointerAt(8, 1);  // the half carried over and half of this move make one more
  frame();
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
  pointerAt(8, 5);  // each stamp in the pointer's direction of that frame
  frame();
  EXPECT_EQ(stampsAt(*canvas, 8, 3), 1);
  EXPECT_EQ(stampsAt(*canvas, 8, 5), 1);
}

TEST_F(PaintTest, PatternShowsOnlyUnderTheFootprintsAndKeepsWhatEarlierStrokesRevealed) {
  makeCanvas(10, 3);
  auto pattern = std::make_shared<rt::BitmapData>(10, 3);
  for (int x = 0; x < 10; ++x) pattern->fillRect({double(x), 0, 1, 3}, 0xFF000000u | std::uint32_t(x * 20) << 8);
  auto shown = [&](int x) { return pattern->getPixel32(x, 1); };
  PaintTool tool(canvas, nullptr, PaintTool::PATTERN, 1, PaintTool::Brushes{pixelBrush(0xFFFFFFFFu)},
                 PaintTool::BRUSH_SINGLE, pattern);
  pointerAt(2, 1);
  ASSERT_TRUE(tool.start(view));
  EXPECT_EQ(row(*canvas, 1), (P{CLEAR, CLEAR, shown(2), CLEAR, CLEAR, CLEAR, CLEAR, CLEAR, CLEAR, CLEAR}));
  pointerAt(6, 1);
  frame();
  tool.end();
  P first{CLEAR, CLEAR, shown(2), shown(3), shown(4), shown(5), shown(6), CLEAR, CLEAR, CLEAR};
  EXPECT_EQ(row(*canvas, 1), first);
  EXPECT_EQ(row(*canvas, 0), P(10, CLEAR));

  pointerAt(8, 1);
  ASSERT_TRUE(tool.start(view));
  first[8] = shown(8);
  EXPECT_EQ(row(*canvas, 1), first);
}

TEST_F(PaintTest, PatternStampsRunFromThePointerBackTowardsThePreviousPosition) {
  makeCanvas(8, 3);
  auto pattern = std::make_shared<rt::BitmapData>(8, 3, true, 0xFFFFFFFFu);
  // Told apart by their alpha, which is all a pattern stroke takes from a brush.
  PaintTool tool(canvas, nullptr, PaintTool::PATTERN, 1,
                 PaintTool::Brushes{pixelBrush(0x40FFFFFFu), pixelBrush(0x80FFFFFFu), pixelBrush(0xC0FFFFFFu)},
                 PaintTool::BRUSH_ROTATION, pattern);
  pointerAt(2, 1);
  ASSERT_TRUE(tool.start(view));  // the first brush on 2
  pointerAt(5, 1);                // four steps of 3/4: on 5, 4.25, 3.5, 2.75
  frame();
  auto alphaAt = [&](int x) { return canvas->getPixel32(x, 1) >> 24; };
  EXPECT_EQ(alphaAt(5), 0x80u);
  EXPECT_EQ(alphaAt(4), 0xC0u);
  EXPECT_EQ(alphaAt(3), 0x40u);
  EXPECT_GT(alphaAt(2), 0x80u);  // the first brush, then the second over it
}

TEST_F(PaintTest, MaskKeepsPaintWhereItIsOpaqueOnlyForEveryType) {
  for (const char* type : {PaintTool::CONTINUOUS, PaintTool::INTERMITTENT, PaintTool::PATTERN}) {
    SCOPED_TRACE(type);
    makeCanvas(6, 6);
    auto mask = std::make_shared<rt::BitmapData>(6, 6);
    mask->fillRect({3, 0, 3, 6}, 0xFF000000u);  // the right half only
    auto pattern = std::make_shared<rt::BitmapData>(6, 6, true, 0xFFFF0000u);
    PaintTool tool(canvas, mask, type, 2, PaintTool::Brushes{pixelBrush(0xFFFF0000u, 4)}, PaintTool::BRUSH_SINGLE,
                   pattern);
    pointerAt(3, 3);  // the 4 x 4 stamp covers 1..4 across the mask's edge
    ASSERT_TRUE(tool.start(view));
    tool.end();
    EXPECT_EQ(row(*canvas, 2), (P{CLEAR, CLEAR, CLEAR, 0xFFFF0000u, 0xFFFF0000u, CLEAR}));
    player.stage().removeChild(view.get());
  }
}

TEST_F(PaintTest, StampThroughAPartlyClearMaskKeepsThatShareOfTheBrush) {
  makeCanvas(3, 1);
  auto mask = std::make_shared<rt::BitmapData>(3, 1, true, 0x80000000u);
  PaintTool tool(canvas, mask, PaintTool::CONTINUOUS, 2, PaintTool::Brushes{pixelBrush(0xFFFF0000u, 3)});
  tool.stamp(1.5, 0.5);
  EXPECT_EQ(row(*canvas, 0), P(3, 0x80FF0000u));
}

TEST_F(PaintTest, StrokeEndsByItselfWhenItsObjectLeavesTheTree) {
  makeCanvas(6, 3);
  auto layer = std::make_shared<rt::Container>();
  player.stage().addChild(layer);
  layer->addChild(view);
  auto tool = faintPen(PaintTool::CONTINUOUS, 2);
  pointerAt(1, 1);
  ASSERT_TRUE(tool->start(view));
  layer->removeChild(view.get());
  pointerAt(5, 1);
  frame();  // nothing drawn: the stroke ends instead
  EXPECT_FALSE(tool->painting());
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 2, 0, 0, 0, 0}));

  // Unregistered: back on the tree, the object is not followed any more; end has nothing to do.
  layer->addChild(view);
  frame();
  struct Paints : rt::BitmapFilter {
    void apply(const rt::BitmapData&, const rt::Rect&, rt::BitmapData& dst, rt::Point) const override {
      dst.fillRect(dst.rect(), 0xFF0000FFu);
    }
  };
  tool->end({std::make_shared<Paints>()});
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 2, 0, 0, 0, 0}));
}

TEST_F(PaintTest, EndPassesTheCanvasThroughItsFiltersOnceAndCompositesOverIt) {
  makeCanvas(3, 1);
  struct HalfBlueWherePainted : rt::BitmapFilter {
    mutable int calls = 0;
    void apply(const rt::BitmapData& src, const rt::Rect&, rt::BitmapData& dst, rt::Point) const override {
      ++calls;
      for (int x = 0; x < src.width(); ++x) dst.setPixel32(x, 0, src.getPixel32(x, 0) ? 0x800000FFu : 0);
    }
  };
  auto filter = std::make_shared<HalfBlueWherePainted>();
  PaintTool tool(canvas, nullptr, PaintTool::CONTINUOUS, 2, PaintTool::Brushes{pixelBrush(0xFFFFFFFFu)});
  pointerAt(1, 0.5);
  ASSERT_TRUE(tool.start(view));
  tool.end({filter});
  tool.end({filter});  // idle: nothing
  EXPECT_EQ(filter->calls, 1);
  // Half blue over the white stamp (not in its place): 0x80 + 0xFF * 127/255 of white.
  EXPECT_EQ(row(*canvas, 0), (P{CLEAR, 0xFF7F7FFFu, CLEAR}));
}

TEST_F(PaintTest, BevelOfAStrokeIsTheSameAsOverTheWholeLayer) {
  // The pen's soft bevel, on strokes in the middle, across an edge and in a corner of the layer.
  auto bevel = std::make_shared<rt::BevelFilter>(8, 45, 0xFFFFFF, 0.1, 0x000000, 0.1, 8, 8, 1, 1, false);
  const std::vector<std::pair<rt::Point, rt::Point>> strokes = {{{30, 40}, {70, 55}}, {{-3, 20}, {40, 85}}, {{95, 5}, {110, -4}}};
  for (const auto& [from, to] : strokes) {
    SCOPED_TRACE(std::to_string(from.x) + "," + std::to_string(from.y));
    makeCanvas(100, 90);
    PaintTool tool(canvas, nullptr, PaintTool::CONTINUOUS, 3, PaintTool::Brushes{PaintTool::makeBrush(0xFFED709E, 12)});
    pointerAt(from.x, from.y);
    ASSERT_TRUE(tool.start(view));
    pointerAt(to.x, to.y);
    frame();
    rt::BitmapData whole(*canvas), expected(*canvas);
    bevel->apply(whole, whole.rect(), whole, {});
    expected.copyPixels(whole, whole.rect(), {}, nullptr, {}, true);
    tool.end({bevel});
    int differing = 0;
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 100; ++x) differing += canvas->getPixel32(x, y) != expected.getPixel32(x, y);
    EXPECT_EQ(differing, 0);
    player.stage().removeChild(view.get());
  }
}

TEST_F(PaintTest, DrawAfterEndGoesOnFromWhereTheStrokeStopped) {
  makeCanvas(8, 3);
  auto tool = faintPen(PaintTool::CONTINUOUS, 2);
  pointerAt(1, 1);
  ASSERT_TRUE(tool->start(view));
  pointerAt(3, 1);
  frame();
  tool->end();
  tool->draw(7, 1);  // closing a shape by hand
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 3, 0, 3, 0, 1, 0, 2}));
}

struct RefusedCase {
  const char* name;
  bool canvas;
  PaintTool::Brushes brushes;
  const char* type;
  double interval;
  bool pattern;
  int firstStamps;  // laid on the touch point before the refusal
};

TEST_F(PaintTest, RefusedStartsRegisterNothing) {
  auto brush = pixelBrush(FAINT);
  const RefusedCase cases[] = {
      {"no canvas", false, {brush}, PaintTool::CONTINUOUS, 2, false, 0},
      {"no brush", true, {}, PaintTool::CONTINUOUS, 2, false, 0},
      {"unknown type", true, {brush}, "spray", 2, false, 0},
      {"continuous, interval 0", true, {brush}, PaintTool::CONTINUOUS, 0, false, 0},
      {"pattern, negative interval", true, {brush}, PaintTool::PATTERN, -1, true, 0},
      {"pattern without a pattern", true, {brush}, PaintTool::PATTERN, 2, false, 0},
      {"intermittent, interval 0", true, {brush}, PaintTool::INTERMITTENT, 0, false, 1},
      {"intermittent, interval not a number", true, {brush}, PaintTool::INTERMITTENT, std::nan(""), false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeCanvas(5, 3);
    auto pattern = c.pattern ? std::make_shared<rt::BitmapData>(5, 3, true, 0xFFFFFFFFu) : nullptr;
    PaintTool tool(c.canvas ? canvas : nullptr, nullptr, c.type, c.interval, c.brushes, PaintTool::BRUSH_SINGLE,
                   pattern);
    pointerAt(2, 1);
    EXPECT_FALSE(tool.start(view));
    EXPECT_FALSE(tool.painting());
    pointerAt(4, 1);
    frame();
    EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 0, c.firstStamps, 0, 0}));
    EXPECT_FALSE(view->hasEventListener(rt::events::ENTER_FRAME));
    player.stage().removeChild(view.get());
  }
}

TEST_F(PaintTest, NewStartEndsTheStrokeStillRunning) {
  makeCanvas(8, 3);
  auto other = std::make_shared<rt::Bitmap>(canvas);
  player.stage().addChild(other);
  auto tool = faintPen(PaintTool::CONTINUOUS, 2);
  pointerAt(1, 1);
  ASSERT_TRUE(tool->start(view));
  ASSERT_TRUE(tool->start(other));
  EXPECT_FALSE(view->hasEventListener(rt::events::ENTER_FRAME));
  frame();  // followed once, not twice
  EXPECT_EQ(stampsAt(*canvas, 1, 1), 6);
}

TEST_F(PaintTest, DrawIgnoresPointsAndSpacingItCannotStepThrough) {
  makeCanvas(4, 3);
  auto tool = faintPen(PaintTool::CONTINUOUS, 2);
  tool->draw(std::nan(""), 1);
  tool->draw(1, INFINITY);
  tool->setInterval(0);
  tool->draw(3, 1);  // would step by 0 for ever
  tool->setInterval(2);
  tool->setType(PaintTool::PATTERN);
  tool->draw(3, 1);  // no pattern stroke started: nothing to reveal through
  tool->stamp(1e300, -1e300);
  EXPECT_EQ(stampsAlongRow(*canvas, 1), (V{0, 0, 0, 0}));
}

TEST(PaintBrush, BrushChoiceFollowsTheBrushType) {
  auto a = pixelBrush(A), b = pixelBrush(B), c = pixelBrush(C);
  PaintTool tool(nullptr, nullptr, PaintTool::CONTINUOUS, 2, PaintTool::Brushes{a, b, c}, PaintTool::BRUSH_SINGLE);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tool.updateBrush(), a);

  tool.setBrushType(PaintTool::BRUSH_ROTATION);
  std::vector<rt::BitmapDataPtr> turns;
  for (int i = 0; i < 4; ++i) turns.push_back(tool.updateBrush());
  EXPECT_EQ(turns, (std::vector<rt::BitmapDataPtr>{a, b, c, a}));
  tool.setBrushes({c, b});  // a new list starts from its first brush
  EXPECT_EQ(tool.updateBrush(), c);
  EXPECT_EQ(tool.updateBrush(), b);
  EXPECT_EQ(tool.updateBrush(), c);

  tool.setBrushes({a, b, c});
  tool.setBrushType(PaintTool::BRUSH_RANDOM);
  rt::seedRandom(7);
  std::vector<rt::BitmapDataPtr> expected;
  for (int i = 0; i < 30; ++i) expected.push_back(std::vector{a, b, c}[std::size_t(rt::random() * 3)]);
  rt::seedRandom(7);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(tool.updateBrush(), expected[std::size_t(i)]) << i;
}

TEST(PaintBrush, MakeBrushDrawsAnOpaqueSmoothDiscOfTheColoursRgb) {
  auto brush = PaintTool::makeBrush(0x00FF0000u, 12.7);  // top byte ignored, size cut to 12
  ASSERT_EQ(brush->width(), 12);
  ASSERT_EQ(brush->height(), 12);
  EXPECT_EQ(brush->getPixel32(6, 6), 0xFFFF0000u);
  for (auto [x, y] : {std::pair{0, 0}, {11, 0}, {0, 11}, {11, 11}}) EXPECT_EQ(brush->getPixel32(x, y), CLEAR);
  bool softEdge = false;
  for (int x = 0; x < 12; ++x) {
    auto a = brush->getPixel32(x, 1) >> 24;
    softEdge |= a > 0 && a < 255;
  }
  EXPECT_TRUE(softEdge);
  EXPECT_EQ(PaintTool::makeBrush(0xFF000000u, 0)->width(), 0);
  EXPECT_EQ(PaintTool::makeBrush(0xFF000000u, std::nan(""))->width(), 0);

  PaintTool defaults;  // a grey disc 12 across
  auto grey = defaults.updateBrush();
  ASSERT_EQ(grey->width(), 12);
  EXPECT_EQ(grey->getPixel32(6, 6), 0xFF888888u);
}

}  // namespace
}  // namespace paint_test
