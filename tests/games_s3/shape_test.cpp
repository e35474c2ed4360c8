// The shape phase: outlines closed and filled through the bordered work bitmap, the area test,
// the ready-made shapes picked by a tap only, and the check bubble's answers.
#include <algorithm>
#include <cmath>

#include "runtime/library.h"
#include "s3_fixture.h"

namespace s3test {
namespace {

using ShapeTest = S3Test;

constexpr std::uint32_t FILLED = S3_Main::SHAPE_COLOR;

// Points around a circle of radius r about (cx, cy), from angle a0 on, a full turn in steps.
std::vector<rt::Point> loop(double cx, double cy, double r, double a0, int steps, int dir = 1) {
  std::vector<rt::Point> points;
  for (int k = 0; k <= steps; ++k) {
    const double a = a0 + dir * 2 * M_PI * k / steps;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

TEST_F(ShapeTest, AStraightStrokeEnclosesTooLittleAndCloseWipesIt) {
  drawOutline({{100, 250}, {200, 250}, {300, 250}, {400, 250}});
  EXPECT_EQ(step(), S3_Sub::STEP_ERROR);
  EXPECT_LT(area(0), S3_Main::SHAPE_LIMIT);
  EXPECT_GT(area(0), 0);  // the line and its way back are drawn
  ticks(8);
  pressButton("btnClose");
  ticks();
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
  EXPECT_EQ(area(0), 0);
  EXPECT_EQ(sub().step, 0);
}

// The smallest accepted outline is about 100 x 100; a little smaller is refused.
TEST_F(ShapeTest, ASquareOfAHundredIsAcceptedAndOneOfNinetyIsNot) {
  drawSquare(90);
  EXPECT_EQ(step(), S3_Sub::STEP_ERROR);
  ticks(8);
  pressButton("btnClose");
  ticks();
  drawSquare(100);
  EXPECT_EQ(step(), S3_Sub::STEP_CHECK);
  EXPECT_GE(area(0), S3_Main::SHAPE_LIMIT);
  const rt::BitmapData& shape = *sub().shapeMask(0);
  EXPECT_EQ(shape.getPixel32(250, 250), FILLED);
  EXPECT_EQ(shape.getPixel32(195, 250), 0u);  // outside, beyond the outline
  // The shape now shows in the bubble.
  EXPECT_EQ(piece<rt::Container>("shape.checkAnime.content.image")->getChildAt(0), sub().stepShape());
}

// An outline left open is closed by the pen's curve back to where it began.
TEST_F(ShapeTest, AnOpenOutlineIsClosedBackToItsStartAndFilled) {
  drawOutline({{150, 150}, {350, 150}, {350, 350}, {150, 350}});
  EXPECT_EQ(step(), S3_Sub::STEP_CHECK);
  EXPECT_EQ(sub().shapeMask(0)->getPixel32(250, 250), FILLED);
  EXPECT_EQ(sub().startPos.x, 150);
  EXPECT_EQ(sub().startPos.y, 150);
}

TEST_F(ShapeTest, AFigureEightFillsBothLoops) {
  // Right loop clockwise from the crossing, then the left loop the other way round.
  std::vector<rt::Point> points = loop(330, 250, 80, M_PI, 24);
  const auto left = loop(170, 250, 80, 0, 24, -1);
  points.insert(points.end(), left.begin(), left.end());
  drawOutline(points);
  EXPECT_EQ(step(), S3_Sub::STEP_CHECK);
  const rt::BitmapData& shape = *sub().shapeMask(0);
  EXPECT_EQ(shape.getPixel32(330, 250), FILLED);
  EXPECT_EQ(shape.getPixel32(170, 250), FILLED);
  EXPECT_EQ(shape.getPixel32(250, 150), 0u);  // above the crossing, between the loops
  EXPECT_EQ(shape.getPixel32(250, 350), 0u);
}

// The corners of a polygon with points between them at most 20 pixels apart, back to the first:
// the pen's curve then keeps to the sides.
std::vector<rt::Point> sides(const std::vector<rt::Point>& corners) {
  std::vector<rt::Point> points;
  for (std::size_t c = 0; c < corners.size(); ++c) {
    const rt::Point a = corners[c], b = corners[(c + 1) % corners.size()];
    const int steps = std::max(1, int(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / 20)));
    for (int k = 0; k < steps; ++k) points.push_back({a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps});
  }
  return points;
}

// Outlines whose stroke touches the bitmap's edges: the outside fill goes round through the
// border, so it still reaches every part outside them.
TEST_F(ShapeTest, AnOutlineAlongTheEdgeIsFilledInsideOnly) {
  struct Case {
    const char* what;
    std::vector<rt::Point> corners;
    rt::Point inside, outside;
  };
  const Case cases[] = {
      {"along the top edge", {{60, 1}, {440, 1}, {440, 200}, {250, 300}, {60, 200}}, {250, 100}, {30, 300}},
      {"in the bottom left corner", {{1, 200}, {300, 498}, {1, 498}}, {40, 460}, {400, 100}},
      {"all round the edges", {{1, 1}, {498, 1}, {498, 498}, {1, 498}}, {250, 250}, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawOutline(sides(c.corners));
    ASSERT_EQ(step(), S3_Sub::STEP_CHECK);
    const rt::BitmapData& shape = *sub().shapeMask(0);
    EXPECT_EQ(shape.getPixel32(int(c.inside.x), int(c.inside.y)), FILLED);
    if (c.outside.x >= 0) {
      EXPECT_EQ(shape.getPixel32(int(c.outside.x), int(c.outside.y)), 0u);
    }
    ticks(8);
    pressButton("btnNo");
    ticks(8);
  }
}

TEST_F(ShapeTest, ATapPicksAReadyMadeShapeEvenWhileTheStripGlides) {
  flick("shape.menu", -40, 3);
  const double x = piece("shape.menu")->x();
  ticks();
  ASSERT_LT(piece("shape.menu")->x(), x);  // still gliding
  tapPart("shape.menu.item3");
  ticks();
  EXPECT_EQ(step(), S3_Sub::STEP_CHECK);
  EXPECT_EQ(sub().velocity, 0);  // the touch stopped it
  // An exact copy of the ready-made picture.
  auto ready = rt::Library::current()->bitmap("S3_Shape3");
  const rt::BitmapData& shape = *sub().shapeMask(0);
  for (int y = 0; y < 500; y += 7)
    for (int x2 = 0; x2 < 500; x2 += 7) ASSERT_EQ(shape.getPixel32(x2, y), ready->getPixel32(x2, y)) << x2 << "," << y;
}

// Neither a touch that went 50 pixels in all, back and forth, nor one held 200 ms picks a shape.
TEST_F(ShapeTest, ATouchThatTravelledOrLastedIsNoTap) {
  struct Case {
    const char* what;
    std::vector<double> moves;  // x offsets, one a frame
  };
  const Case cases[] = {
      {"25 pixels there and back", {25, 0}},
      {"held five frames", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const rt::Point at = centreOf("shape.menu.item1");
    press(at);
    ticks();
    for (double dx : c.moves) {
      stage().pointerMove(at.x + dx, at.y);
      ticks();
    }
    release(at);
    ticks(2);
    EXPECT_EQ(step(), S3_Sub::STEP_NONE);
    EXPECT_EQ(area(0), 0);
  }
}

TEST_F(ShapeTest, NoOnTheThirdShapeWipesItAndYesThenGoesToTheMould) {
  for (int n = 0; n < 2; ++n) {
    pickShape(n);
    ticks(8);
    pressButton("btnYes");
    ticks(8);
  }
  EXPECT_EQ(sub().step, 2);
  EXPECT_EQ(sub().paint->canvas(), sub().shapeMask(2));
  pickShape(2);
  ticks(8);
  pressButton("btnNo");
  ticks();
  EXPECT_EQ(sub().step, 2);
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
  EXPECT_EQ(area(2), 0);
  EXPECT_EQ(piece<rt::Container>("shape.image")->getChildAt(0), sub().shapes[2]);
  EXPECT_GT(area(0), 0);  // the accepted ones stay
  EXPECT_GT(area(1), 0);
  drawSquare(200);
  ticks(8);
  pressButton("btnYes");
  ticks();
  EXPECT_EQ(phase(), S3_Main::PHASE_MOLD);
}

TEST_F(ShapeTest, TheWedgesSendTheStripAlongAndShowWhereMoreLies) {
  EXPECT_TRUE(piece("shape.rightWedge")->visible());
  EXPECT_FALSE(piece("shape.leftWedge")->visible());
  pressButton("rightWedge");
  ticks(60);
  EXPECT_NEAR(piece("shape.menu")->x(), -500, 2);  // 50 a frame, slowing
  EXPECT_TRUE(piece("shape.leftWedge")->visible());
  pressButton("leftWedge");
  ticks(60);
  EXPECT_NEAR(piece("shape.menu")->x(), 0, 1);
  EXPECT_FALSE(piece("shape.leftWedge")->visible());
}

// The home dialog holds the game still: the strip stops gliding until the dialog is answered.
TEST_F(ShapeTest, UnderTheHomeDialogTheStripStandsStill) {
  pressButton("rightWedge");
  ticks(2);
  pressHome();
  ASSERT_TRUE(homeAsks());
  const double x = piece("shape.menu")->x();
  ticks(10);
  EXPECT_EQ(piece("shape.menu")->x(), x);
  tapAt(onShape(250, 250));  // under the dialog, no stroke begins
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
  pressButton("btnHomeNo");
  ticks(2);
  EXPECT_LT(piece("shape.menu")->x(), x);
}

// A glide the shape strip still had does not carry over to the colour strip.
TEST_F(ShapeTest, TheColourStripStartsAtRest) {
  for (int n = 0; n < 3; ++n) {
    pickShape(n);
    ticks(8);
    if (n == 2) sub().velocity = -S3_Main::MENU_SCROLL;  // as a wedge leaves it
    pressButton("btnYes");
    ticks(2);
  }
  ASSERT_EQ(phase(), S3_Main::PHASE_MOLD);
  ticks(5);
  EXPECT_EQ(piece("moldMenu")->x(), 0);
}

}  // namespace
}  // namespace s3test
