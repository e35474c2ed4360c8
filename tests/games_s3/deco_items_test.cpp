// Decorating with items: pulled out of the strip above the finger, kept only where they overlap
// the chocolate's square, turned and shrunk by the guide's handles, picked by a short touch, and
// undone and redone with the strokes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "case_name.h"
#include "runtime/bitmap.h"
#include "s3_deco_fixture.h"

namespace s3test {
namespace {

// In stage coordinates, like the boxes and finger positions it is compared with.
constexpr rt::Rect SQUARE = S3_Main::DECO_RECT;

// Starts with chocolate 0 open for decorating. The helpers work in stage coordinates, while an
// item's own x and y are in those of the decoration layer.
class DecoItemsTest : public S3DecoTest {
 protected:
  void SetUp() override {
    S3DecoTest::SetUp();
    chooseChocolate(0);
  }
  bool playing(const char* sound) { return game().sound().Get(sound)->isPlaying(); }
  // The item's bounding box on the stage (the sub-game clip lies at its origin).
  rt::Rect box(const rt::DisplayObjectPtr& item) { return item->getBounds(nullptr); }
  // The origin is the point that hangs from the finger and that the handles turn and scale around;
  // it need not be the middle of the item's box.
  rt::Point originOf(const rt::DisplayObjectPtr& item) { return sub().deco->localToGlobal({item->x(), item->y()}); }
  // Item j pulled out onto the chocolate at a stage point and let go: it stays selected.
  rt::DisplayObjectPtr placeItem(int j, rt::Point at) {
    // The item hangs at the finger plus MOVE_OFFSET, so the offset is taken off again to bring the
    // item itself to the point. With an offset of -120, an item meant for y = 370 needs the finger
    // at 490.
    pullItem(j, {at.x, at.y - S3_Main::MOVE_OFFSET.y});
    // Null if the item was let go off the square, because it is then thrown away and the selection
    // cleared.
    return sub().target;
  }
  // Pressed on the handle, carried to the point over frames, held, and lifted.
  void turnBy(const std::string& handle, rt::Point to, int frames = 6) { dragTo(centreOf(handle), to, frames); }
};

TEST_F(DecoItemsTest, AnItemComesOutAboveTheFingerSelectedAndFollowsIt) {
  // The finger stays down here, so the step can be seen while the item is still being carried.
  pullItem(30, {384, 500}, false);
  ASSERT_EQ(step(), S3_Sub::STEP_FIRST_MOVE);
  auto item = sub().target;
  ASSERT_TRUE(item);
  // Frames count from 1 and items from 0, so item 30 shows frame 31.
  EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(item)->currentFrame(), 31);
  const rt::Point origin = originOf(item);
  EXPECT_DOUBLE_EQ(origin.x, 384);
  EXPECT_DOUBLE_EQ(origin.y, 500 - 120);
  EXPECT_EQ(sub().colorId, -1) << "the pen is off";
  release({384, 500});
  ticks();
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
  EXPECT_TRUE(playing("put"));
  EXPECT_EQ(items(), (std::vector<rt::DisplayObjectPtr>{item}));
  EXPECT_EQ(sub().target, item) << "still selected";
  EXPECT_TRUE(piece("guide")->visible());
  EXPECT_DOUBLE_EQ(piece("guide")->x(), origin.x);
}

TEST_F(DecoItemsTest, ATapOnTheStripPicksNothingAndADragAlongItOnlyScrollsIt) {
  const rt::Point at = stripItem("decoMenu", "btnDeco", 4);
  tapAt(at);
  EXPECT_TRUE(items().empty());
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
  const double x = piece("decoMenu")->x();
  // The drag is level. Moving sideways scrolls the strip, whereas the pulls in the other tests
  // leave it upwards.
  dragTo(at, {at.x - 200, at.y}, 4);
  EXPECT_TRUE(items().empty());
  EXPECT_NEAR(piece("decoMenu")->x(), x - 200, 1);
  EXPECT_TRUE(piece("leftWedge")->visible());
}

// Where the item is let go: how far its box reaches over (positive) or short of (negative) one
// edge of the chocolate's square.
struct Edge {
  const char* name;
  rt::Point side;  // the way out of the square through that edge
  // In stage pixels. At 0 the box and the square share an edge without overlapping, which does not
  // count as over the chocolate.
  double over;
  bool kept;
};

class EdgeTest : public DecoItemsTest, public ::testing::WithParamInterface<Edge> {};

// The item is moved by the finger until its box stands exactly at the edge under test, then let
// go. Kept or thrown away, the list of items, the selection, the sound and the guide have to
// agree.
TEST_P(EdgeTest, AnItemIsKeptWhileItsBoxOverlapsTheSquareAndThrownAwayOtherwise) {
  const Edge c = GetParam();
  pullItem(6, {384, 500}, false);
  auto item = sub().target;
  ASSERT_TRUE(item);
  const rt::Rect b = box(item);
  // Moves the box so that its edge facing the square lies `over` inside the square's edge.
  double dx = 0, dy = 0;
  // For the top edge with over = -1, dy brings the box's bottom to SQUARE.y - 1, one pixel short
  // of the square. The axis that side leaves at 0 is not moved, so the box still faces the square
  // along it.
  if (c.side.x > 0) dx = SQUARE.right() - c.over - b.x;
  if (c.side.x < 0) dx = SQUARE.x + c.over - b.right();
  if (c.side.y > 0) dy = SQUARE.bottom() - c.over - b.y;
  if (c.side.y < 0) dy = SQUARE.y + c.over - b.bottom();
  // The item keeps its distance from the finger, so moving the finger by (dx, dy) moves the box by
  // the same amount.
  const rt::Point to{game().mousePos().x + dx, game().mousePos().y + dy};
  stage().pointerMove(to.x, to.y);
  ticks();
  release(to);
  ticks();
  EXPECT_EQ(items().size(), c.kept ? 1u : 0u) << c.name;
  EXPECT_EQ(sub().target != nullptr, c.kept);
  EXPECT_TRUE(playing(c.kept ? "put" : "remove"));
  EXPECT_EQ(piece("guide")->visible(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeTest,
                         ::testing::Values(Edge{"one pixel over the right edge", {1, 0}, 1, true},
                                           Edge{"touching the right edge", {1, 0}, 0, false},
                                           Edge{"one pixel over the left edge", {-1, 0}, 1, true},
                                           Edge{"one pixel over the bottom edge", {0, 1}, 1, true},
                                           Edge{"one pixel short of the top edge", {0, -1}, -1, false},
                                           Edge{"far off to the left", {-1, 0}, -300, false}),
                         testnames::ByName());

// The step ends on a release that follows a held touch. A finger already up when the step begins
// gives it no such release, so the item stays in the air until another touch carries it and lets
// go.
TEST_F(DecoItemsTest, LiftedInTheFrameItComesOutTheItemWaitsForTheNextTouch) {
  const rt::Point at = stripItem("decoMenu", "btnDeco", 20);
  press(at);
  ticks();
  // Move and release both come before the next tick, so the game meets them within one frame.
  stage().pointerMove(at.x, 500);
  release({at.x, 500});
  ticks();
  ASSERT_EQ(step(), S3_Sub::STEP_FIRST_MOVE) << "out and lifted in one frame";
  auto item = sub().target;
  ASSERT_TRUE(item);
  ticks(3);
  EXPECT_EQ(step(), S3_Sub::STEP_FIRST_MOVE);

  press({300, 420});
  ticks();
  // The item jumps to the new finger at the usual offset: a touch at y = 420 puts its origin at
  // 420 - 120 = 300.
  EXPECT_EQ(originOf(item).x, 300) << "it follows the next touch";
  EXPECT_EQ(originOf(item).y, 300);
  stage().pointerMove(320, 440);
  ticks();
  release({320, 440});
  ticks();
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
  EXPECT_EQ(items().size(), 1u) << "let go over the chocolate, it stays";

  const rt::Point next = stripItem("decoMenu", "btnDeco", 21);
  press(next);
  ticks();
  stage().pointerMove(next.x, 500);
  release({next.x, 500});
  ticks();
  ASSERT_EQ(step(), S3_Sub::STEP_FIRST_MOVE);
  // Even with the offset upwards, the item hangs near (20, 890) at the end, well away from the
  // square.
  dragTo({40, 1000}, {20, 1010}, 2);
  EXPECT_EQ(items().size(), 1u) << "the next touch far off the chocolate throws it away";
  EXPECT_EQ(sub().target, nullptr);
}

// A handle dragged to a distance from the item's origin: the scale it gives.
struct Reach {
  const char* name;
  double distance;
  // The distance divided by 225 and held between 0.3 and 1. So 146.25 gives 0.65, while 30 would
  // give 0.13 and is raised to 0.3, and 330 would give 1.47 and is lowered to 1.
  double scale;
};

class HandleTest : public DecoItemsTest, public ::testing::WithParamInterface<Reach> {};

TEST_P(HandleTest, TheTopLeftHandleTurnsTheItemAfterTheFingerAndScalesItByItsDistance) {
  const Reach c = GetParam();
  auto item = placeItem(32, {384, 370});
  ASSERT_TRUE(item);
  const rt::Point origin = originOf(item);
  // The stage's y axis points down, so an angle of 200 degrees has a negative sine and leads
  // upwards. As an angle between -180 and 180 it is -160, the value used in the rotation check
  // below.
  const double angle = 200.0 * std::numbers::pi / 180;  // to the left and a little up
  const rt::Point to{origin.x + c.distance * std::cos(angle), origin.y + c.distance * std::sin(angle)};
  press(centreOf("guide.rot0"));
  ticks();
  ASSERT_EQ(step(), S3_Sub::STEP_ROT);
  // Seen from the origin, the top left corner of an unturned item lies at -135 degrees. Adding 135
  // cancels that, so taking hold of the handle does not turn the item.
  EXPECT_DOUBLE_EQ(sub().rotOffset, 135);
  stage().pointerMove(to.x, to.y);
  ticks();
  EXPECT_NEAR(item->scaleX(), c.scale, 1e-9) << c.name;
  EXPECT_DOUBLE_EQ(item->scaleY(), item->scaleX());
  EXPECT_NEAR(item->rotation(), -160 + 135, 1e-9) << "the finger's angle + 135";
  // Where the scale is held at a limit, the handle stops short of the finger or lies beyond it, so
  // the two can be compared just for the row between the limits.
  if (c.scale > 0.3 && c.scale < 1) {
    const rt::Point handle = centreOf("guide.rot0");
    EXPECT_NEAR(handle.x, to.x, 3) << "the handle stays under the finger";
    EXPECT_NEAR(handle.y, to.y, 3);
  }
  // Holds on long enough that the release does not count as a short touch, which would choose the
  // selection anew from what lies under the finger.
  ticks(5);
  release(to);
  ticks();
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
  EXPECT_EQ(sub().target, item) << "a long touch keeps the selection";
}

INSTANTIATE_TEST_SUITE_P(Distances, HandleTest,
                         ::testing::Values(Reach{"close to the origin: the smallest", 30, 0.3},
                                           Reach{"at 67.5 pixels: 0.3", 67.5, 0.3},
                                           Reach{"half way", 146.25, 0.65},
                                           Reach{"at 225 pixels: its own size", 225, 1},
                                           Reach{"beyond: never larger", 330, 1}),
                         testnames::ByName());

TEST_F(DecoItemsTest, EachHandleTurnsFromItsCornerAndTheBodyMovesTheItem) {
  auto item = placeItem(33, {384, 370});
  const rt::Point origin = originOf(item);
  // The offsets are the corners' own directions with the sign turned round, clockwise from the top
  // left. With the finger straight to the right its angle is 0, so the item's rotation becomes the
  // offset itself.
  const double corners[] = {135, 45, -45, -135};
  for (int k = 0; k < 4; ++k) {
    // The handle's place is asked for again in each round, because the guide has turned and shrunk
    // with the item in the round before.
    press(centreOf("guide.rot" + std::to_string(k)));
    ticks();
    EXPECT_DOUBLE_EQ(sub().rotOffset, corners[k]);
    stage().pointerMove(origin.x + 150, origin.y);  // straight to the right
    ticks(6);
    EXPECT_NEAR(item->rotation(), corners[k], 1e-9);
    release({origin.x + 150, origin.y});
    ticks();
  }
  press(centreOf("guide.move"));
  ticks();
  ASSERT_EQ(step(), S3_Sub::STEP_MOVE);
  // The body moves by the finger's way rather than jumping to it: 30 to the left and 20 down shift
  // the origin by just that.
  stage().pointerMove(game().mousePos().x - 30, game().mousePos().y + 20);
  ticks(6);
  release(game().mousePos());
  ticks();
  EXPECT_DOUBLE_EQ(originOf(item).x, origin.x - 30);
  EXPECT_DOUBLE_EQ(originOf(item).y, origin.y + 20);
  EXPECT_EQ(sub().target, item);
}

TEST_F(DecoItemsTest, AShortTouchEndingAMoveSelectsTheTopmostItemUnderTheFinger) {
  auto low = placeItem(30, {330, 370});
  auto high = placeItem(31, {430, 370});
  ASSERT_TRUE(low && high);
  const rt::Rect l = box(low), h = box(high);
  ASSERT_LT(h.x, l.right()) << "they overlap";
  // The first point is in the middle of the strip where both boxes overlap, the second 10 pixels
  // inside the left edge of the lower item, where the upper one does not reach.
  const rt::Point both{(h.x + l.right()) / 2, 370}, lowOnly{l.x + 10, 370};

  tapAt(lowOnly);
  ticks();
  EXPECT_EQ(sub().target, low) << "a touch on the lower one alone selects it";
  // The lower item is selected now, so this touch begins as a move of it. Being short, it ends as
  // a pick instead, and the pick goes by stacking order and not by what was selected.
  tapAt(both);
  ticks();
  EXPECT_EQ(sub().target, high) << "the short touch on the guide ended by selecting the topmost";
  tapAt({384, 600});  // on the chocolate's square, off every item and the guide
  ticks();
  EXPECT_EQ(sub().target, nullptr) << "a touch on nothing clears the selection";
  EXPECT_FALSE(piece("guide")->visible());
}

TEST_F(DecoItemsTest, AShortTouchOnAHandleLeavesTheItemAsItWasAndSelectsWhatLiesUnderTheFinger) {
  auto item = placeItem(34, {384, 370});
  press(centreOf("guide.rot0"));
  ticks();
  // At 90 pixels from the origin the scale becomes 90 / 225 = 0.4, clear of the smallest scale, so
  // a jump to larger or smaller would show.
  stage().pointerMove(originOf(item).x - 90, originOf(item).y);
  ticks(6);
  release(game().mousePos());
  ticks();
  const double rotation = item->rotation(), scale = item->scaleX();
  ASSERT_LT(scale, 0.5);
  tapPart("guide.rot2");
  // Tapping a handle does set angle and scale from the finger, but at the handle's own middle
  // these come out nearly as they were; the tolerances cover the small rest.
  EXPECT_NEAR(item->rotation(), rotation, 1.5) << "the handle lay under the finger: no jump";
  EXPECT_NEAR(item->scaleX(), scale, 0.02);
  EXPECT_EQ(sub().target, nullptr) << "nothing under the handle";
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
}

TEST_F(DecoItemsTest, UndoTakesOffStrokesAndItemsAlikeAndUndoingTheSelectedItemHidesTheGuide) {
  auto first = placeItem(0, {300, 300});
  // Pulling an item out turns the pen off, so a colour has to be chosen again before drawing.
  tapPen(4);
  drawOn({100, 300}, {400, 300});
  ASSERT_EQ(layerChildren().size(), 2u);
  auto stroke = layerChildren().back();
  EXPECT_TRUE(std::dynamic_pointer_cast<rt::Bitmap>(stroke));
  auto last = placeItem(1, {450, 300});
  ASSERT_EQ(sub().target, last);
  ASSERT_TRUE(piece("guide")->visible());

  pressButton("btnUndo");
  EXPECT_TRUE(playing("remove"));
  EXPECT_EQ(sub().target, nullptr) << "the selected item went";
  // Undo clears the selection at once, but the guide follows it in the next frame.
  ticks();
  EXPECT_FALSE(piece("guide")->visible());
  pressButton("btnUndo");
  EXPECT_EQ(layerChildren(), (std::vector<rt::DisplayObjectPtr>{first}));
  pressButton("btnRedo");
  EXPECT_TRUE(playing("put"));
  EXPECT_EQ(layerChildren(), (std::vector<rt::DisplayObjectPtr>{first, stroke}));
  pressButton("btnRedo");
  // Two steps were undone and one is already back, so this third redo finds nothing left and must
  // change nothing.
  pressButton("btnRedo");
  EXPECT_EQ(layerChildren(), (std::vector<rt::DisplayObjectPtr>{first, stroke, last}));
  EXPECT_EQ(sub().target, nullptr) << "redo does not select";
  // One more than the three things on the layer, so the last undo meets an empty one.
  for (int n = 0; n < 4; ++n) pressButton("btnUndo");
  EXPECT_TRUE(layerChildren().empty()) << "undo with nothing left does nothing";
}

}  // namespace
}  // namespace s3test
