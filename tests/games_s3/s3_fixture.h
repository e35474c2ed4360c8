#pragma once
// The chocolate game as a child reaches it (the sub-game fixture with S3_Main): scene "main"
// running, the first shape to make. The helpers speak in the child's actions: draw an outline on
// the shape, pick a ready-made shape from the strip, answer the bubble, pour, wait for the cold.
#include <string>
#include <vector>

#include "games/s3/S3_Main.h"
#include "games/s3/S3_Sub.h"
#include "runtime/geom.h"
#include "subgame_fixture.h"

namespace s3test {

class S3Test : public subgametest::SubGameTest<S3_Main> {
 protected:
  void SetUp() override;

  S3_Sub& sub() { return *game().sub(); }
  std::string phase() { return game().getState(); }
  std::string step() { return game().getState(S3_Main::STEP_SLOT); }

  // A point of the shape being made (its bitmap's pixels) on the stage.
  rt::Point onShape(double x, double y);
  // The finger pressed at the first point of the shape, carried through the others one frame
  // each, and lifted there.
  void drawOutline(const std::vector<rt::Point>& points);
  // A closed square outline of that side around the shape's middle, a few pixels a frame.
  void drawSquare(double side);
  // Ready-made shape n tapped in the strip (scrolled into view first, either way); the check
  // bubble opens.
  void pickShape(int n);
  // Three ready-made shapes picked and each accepted: the mould is up.
  void makeThreeShapes();
  // Pixels of shape n (or of the current one) that are not transparent.
  int area(int n);
};

}  // namespace s3test
