/*
 * Plays the game's first half up to the choice and turns decorating gestures into touches at stage
 * points. SetUp leaves the game in the select phase; chooseChocolate has to come before
 * onChocolate and drawOn, which map picture pixels through the chosen chocolate's current place.
 * The pen and item helpers go through stripItem, which scrolls a strip before it gives the item's
 * middle.
 */
#include "s3_deco_fixture.h"

#include "runtime/bitmap.h"

namespace s3test {

void S3DecoTest::SetUp() {
  S3Test::SetUp();
  playToTheChoice();
}

void S3DecoTest::playToTheChoice() {
  makeThreeShapes();
  for (int n = 0; n < 3; ++n) pressButton("btnPour" + std::to_string(n));
  pressButton("btnNext");
  ticks();
  tapAt({384, 500});  // no need to wait for the cold
  // The cap of 120 ticks turns a phase that never comes into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 120 && phase() != S3_Main::PHASE_SELECT; ++i) ticks();
  ASSERT_EQ(phase(), S3_Main::PHASE_SELECT);
  ticks();
}

void S3DecoTest::chooseChocolate(int n) {
  pressButton("btnSelect" + std::to_string(n));
  ticks(13);  // the move to the middle takes half a second
  ASSERT_EQ(phase(), S3_Main::PHASE_DECO);
}

rt::Point S3DecoTest::onChocolate(double x, double y) { return sub().currentChoco()->localToGlobal({x, y}); }

rt::Point S3DecoTest::stripItem(const std::string& strip, const std::string& prefix, int n) {
  const std::string item = strip + "." + prefix + std::to_string(n);
  const double beyond = centreOf(item).x - 600;
  if (beyond > 0) piece(strip)->setX(piece(strip)->x() - beyond);
  return centreOf(item);
}

void S3DecoTest::tapPen(int j) { tapAt(stripItem("penMenu", "btnPenColor", j)); }

void S3DecoTest::drawOn(rt::Point from, rt::Point to, int steps) {
  dragTo(onChocolate(from.x, from.y), onChocolate(to.x, to.y), steps);
}

void S3DecoTest::pullItem(int j, rt::Point to, bool letGo, int frames) {
  rt::Point at = stripItem("decoMenu", "btnDeco", j);
  press(at);
  ticks();
  const rt::Point from = at;
  for (int i = 1; i <= frames; ++i) {
    // Each step is reckoned from the fixed start, so no error adds up and the last one lands on
    // the target: from x 100 to 500 in four frames gives 200, 300, 400, 500.
    at = {from.x + (to.x - from.x) * i / frames, from.y + (to.y - from.y) * i / frames};
    stage().pointerMove(at.x, at.y);
    ticks();
  }
  if (!letGo) return;
  release(to);
  ticks();
}

std::vector<rt::DisplayObjectPtr> S3DecoTest::layerChildren() {
  return sub().deco ? sub().deco->children() : std::vector<rt::DisplayObjectPtr>{};
}

std::vector<rt::DisplayObjectPtr> S3DecoTest::items() {
  std::vector<rt::DisplayObjectPtr> found;
  // Strokes lie in the layer as bitmaps, so any child that is not one counts as an item; the
  // layer's order is kept.
  for (const auto& child : layerChildren())
    if (!std::dynamic_pointer_cast<rt::Bitmap>(child)) found.push_back(child);
  return found;
}

void S3DecoTest::finishChocolate() {
  pressButton("btnFinish");
  ticks(13);
  ASSERT_EQ(phase(), S3_Main::PHASE_SELECT);
}

}  // namespace s3test
