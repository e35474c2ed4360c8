/*
 * Turns drawing and shape picking into touches and carries a test from the shape phase to the
 * mould. Outline points are given in the shape's own pixels and mapped to the stage by onShape.
 * makeThreeShapes needs the shape phase, in which SetUp leaves the game, and checks that the mould
 * phase is reached.
 */
#include "s3_fixture.h"

#include <algorithm>
#include <cmath>

namespace s3test {

void S3Test::SetUp() {
  SubGameTest::SetUp();
  ASSERT_NE(game().sub(), nullptr);
  ASSERT_EQ(phase(), S3_Main::PHASE_SHAPE);
}

rt::Point S3Test::onShape(double x, double y) { return sub().stepShape()->localToGlobal({x, y}); }

void S3Test::drawOutline(const std::vector<rt::Point>& points) {
  press(onShape(points.front().x, points.front().y));
  ticks();
  for (const rt::Point& p : points) {
    const rt::Point at = onShape(p.x, p.y);
    stage().pointerMove(at.x, at.y);
    ticks();
  }
  release(onShape(points.back().x, points.back().y));
  ticks(2);
}

void S3Test::drawSquare(double side) {
  const double a = 250 - side / 2, b = 250 + side / 2;
  std::vector<rt::Point> points;
  const rt::Point corners[] = {{a, a}, {b, a}, {b, b}, {a, b}, {a, a}};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 8; ++k) {
      // For a side of 200 the corners lie at 150 and 350 and the points 25 apart; the last is
      // (150, 175), one step short of the start.
      const double t = k / 8.0;
      points.push_back({corners[c].x + (corners[c + 1].x - corners[c].x) * t,
                        corners[c].y + (corners[c + 1].y - corners[c].y) * t});
    }
  drawOutline(points);
}

void S3Test::pickShape(int n) {
  auto menu = piece("shape.menu");
  const std::string item = "shape.menu.item" + std::to_string(n);
  const double x = centreOf(item).x;
  // An item at x 700 moves the menu 100 to the left, one at 100 moves it 50 to the right; between
  // 150 and 600 it stays.
  if (x > 600) menu->setX(menu->x() - (x - 600));
  if (x < 150) menu->setX(menu->x() + (150 - x));
  tapPart(item);
  ticks();
}

void S3Test::makeThreeShapes() {
  for (int n = 0; n < 3; ++n) {
    pickShape(n);
    ticks(8);  // the bubble grows in
    pressButton("btnYes");
    ticks(8);
  }
  ASSERT_EQ(phase(), S3_Main::PHASE_MOLD);
}

// Counts each pixel whose alpha is not zero, so half-transparent edge pixels count in full.
int S3Test::area(int n) {
  const rt::BitmapData& pixels = *sub().shapeMask(n);
  int count = 0;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) count += (pixels.getPixel32(x, y) >> 24) != 0;
  return count;
}

}  // namespace s3test
