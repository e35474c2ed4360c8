// The image editor: scaled copies (the albums' thumbnails), the turned copy on white, and gesture
// editing of a picture carried by a canvas on the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "runtime/bitmap.h"
#include "runtime/player.h"
#include "runtime/shape.h"
#include "utils/ImageEditor.h"

namespace {

constexpr std::uint32_t CLEAR = 0, WHITE = 0xFFFFFFFFu, RED = 0xFFFF0000u;

bool allPixels(const rt::BitmapData& b, std::uint32_t argb) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (b.getPixel32(x, y) != argb) return false;
  return true;
}

// Where a vertical edge between two colours lies along a row: the first column whose red channel
// is at least half.
int firstRedColumn(const rt::BitmapData& b, int y) {
  for (int x = 0; x < b.width(); ++x)
    if ((b.getPixel32(x, y) >> 16 & 0xFF) >= 128) return x;
  return -1;
}

struct ScaleCase {
  const char* name;
  int width, height;      // source
  double toW, toH;        // requested
  int edgeX, edgeY;       // source: red from this column on, transparent above this row
  int wantW, wantH;       // copy
  int wantEdgeX, wantEdgeY;
};

TEST(ImageEditorResize, CopyFillsTheRequestedSizeScalingEachAxisByItsOwnFactor) {
  const ScaleCase cases[] = {
      // A third each way.
      {"cupcake thumbnail", 540, 720, 180, 240, 270, 90, 180, 240, 90, 30},
      // x by 153/768 and y by 180/900: the edge at 400 lands at 79.7, the one at 450 at 90.
      {"cake thumbnail", 768, 900, 153, 180, 400, 450, 153, 180, 80, 90},
      {"puff tower thumbnail", 768, 904, 170, 200, 384, 452, 170, 200, 85, 100},
      {"sizes cut to whole pixels", 40, 20, 20.9, 10.2, 20, 10, 20, 10, 10, 5},
      {"enlarged", 4, 4, 8, 12, 2, 1, 8, 12, 4, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::BitmapData source(c.width, c.height, true, 0xFF0000FFu);
    source.fillRect({double(c.edgeX), 0, double(c.width - c.edgeX), double(c.height)}, RED);
    source.fillRect({0, 0, double(c.width), double(c.edgeY)}, CLEAR);  // a transparent margin on top
    auto copy = ImageEditor::resizeBitmapData(source, c.toW, c.toH);
    ASSERT_TRUE(copy);
    const auto& b = *copy.value();
    ASSERT_EQ(b.width(), c.wantW);
    ASSERT_EQ(b.height(), c.wantH);
    EXPECT_TRUE(b.transparent());
    int below = (c.wantEdgeY + c.wantH) / 2;
    EXPECT_EQ(firstRedColumn(b, below), c.wantEdgeX);
    EXPECT_EQ(b.getPixel32(0, c.wantEdgeY / 2), CLEAR);  // the margin stays transparent
    EXPECT_LT(b.getPixel32(0, c.wantEdgeY - 1) >> 24, 255u);
    EXPECT_EQ(b.getPixel32(0, c.wantEdgeY + 1) >> 24, 255u);
  }
}

TEST(ImageEditorResize, TransparentStaysTransparentAndImpossibleSizesFail) {
  rt::BitmapData clear(540, 720);
  auto copy = ImageEditor::resizeBitmapData(clear, 180, 240);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(allPixels(*copy.value(), CLEAR));
  for (auto [w, h] : {std::pair{0.0, 10.0}, {10, -3}, {0.5, 10}, {NAN, 10}, {1e12, 10}, {10, INFINITY}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    auto refused = ImageEditor::resizeBitmapData(clear, w, h);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error().empty());
  }
}

TEST(ImageEditorRotate, TurnedCopyStandsOnWhite) {
  rt::BitmapData opaque(6, 4, true, RED);
  opaque.setPixel32(2, 1, 0xFF00FF00u);
  auto same = ImageEditor::rotateBitmapData(opaque, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(same->getPixel32(x, y), opaque.getPixel32(x, y)) << x << "," << y;

  rt::BitmapData holey(6, 4, true, RED);
  holey.fillRect({0, 0, 3, 4}, CLEAR);
  auto onWhite = ImageEditor::rotateBitmapData(holey, 0);
  EXPECT_EQ(onWhite->getPixel32(1, 2), WHITE);
  EXPECT_EQ(onWhite->getPixel32(4, 2), RED);

  auto away = ImageEditor::rotateBitmapData(opaque, std::numbers::pi);  // all of it turns out of bounds
  EXPECT_EQ(away->width(), 6);
  EXPECT_EQ(away->height(), 4);
  EXPECT_TRUE(allPixels(*away, WHITE));

  // A sixth of a half turn clockwise about the corner: the red top row swings down to the right,
  // its far end turns out above the top edge, and the corner it leaves stays white.
  rt::BitmapData square(20, 20, true, WHITE);
  square.fillRect({0, 0, 20, 2}, RED);
  auto turned = ImageEditor::rotateBitmapData(square, std::numbers::pi / 6);
  EXPECT_EQ(turned->getPixel32(13, 8), RED);  // (16, 1) turned by 30 degrees
  EXPECT_EQ(turned->getPixel32(19, 0), WHITE);
  EXPECT_EQ(ImageEditor::rotateBitmapData(square, -std::numbers::pi / 6)->getPixel32(13, 8), WHITE);
}

// A canvas on the stage at (100, 100), carrying a 40 x 20 picture.
struct GestureTest : ::testing::Test {
  GestureTest() {
    player.stage().addChild(canvas);
    canvas->setPosition(100, 100);
    picture->graphics().beginFill(RED);
    picture->graphics().drawRect(0, 0, 40, 20);
  }
  ~GestureTest() override { ImageEditor::end(); }

  void gesture(const char* type, double value, double value2 = 0) {
    rt::GestureEvent e(type, rt::GesturePhase::Update);
    if (type == std::string(rt::events::GESTURE_ROTATE)) e.rotation = value;
    if (type == std::string(rt::events::GESTURE_ZOOM)) e.scaleX = value, e.scaleY = value2;
    if (type == std::string(rt::events::GESTURE_PAN)) e.offsetX = value, e.offsetY = value2;
    player.stage().gesture(e);
  }
  // One frame with the finger at a stage point.
  void fingerAt(double x, double y) {
    player.stage().pointerMove(x, y);
    player.tick();
  }

  rt::Player player;
  std::shared_ptr<rt::Sprite> canvas = std::make_shared<rt::Sprite>();
  std::shared_ptr<rt::Shape> picture = std::make_shared<rt::Shape>();
};

TEST_F(GestureTest, StartPutsThePictureOnTheCanvasAboutItsCentreOrThePivot) {
  auto under = std::make_shared<rt::Shape>();
  canvas->addChild(under);
  ASSERT_TRUE(ImageEditor::start(picture, canvas));
  EXPECT_TRUE(ImageEditor::isEditing());
  EXPECT_EQ(canvas->getChildIndex(picture.get()), 1);
  EXPECT_EQ(picture->x(), -20);
  EXPECT_EQ(picture->y(), -10);
  ImageEditor::end();

  ASSERT_TRUE(ImageEditor::start(picture, canvas, rt::Point{5, 15}));
  EXPECT_EQ(picture->x(), -5);
  EXPECT_EQ(picture->y(), -15);
}

TEST_F(GestureTest, RefusedStartsLeaveTheOpenEditAlone) {
  auto loose = std::make_shared<rt::Sprite>();
  EXPECT_FALSE(ImageEditor::start(picture, loose));    // the canvas has no parent
  EXPECT_FALSE(ImageEditor::start(nullptr, canvas));  // no picture
  EXPECT_FALSE(ImageEditor::start(canvas, canvas));   // the canvas cannot carry itself
  EXPECT_FALSE(ImageEditor::isEditing());

  ASSERT_TRUE(ImageEditor::start(picture, canvas));
  auto other = std::make_shared<rt::Shape>();
  auto otherCanvas = std::make_shared<rt::Sprite>();
  player.stage().addChild(otherCanvas);
  EXPECT_FALSE(ImageEditor::start(other, otherCanvas));
  EXPECT_EQ(other->parent(), nullptr);
  gesture(rt::events::GESTURE_PAN, 7, 0);  // still the first edit's canvas that moves
  EXPECT_EQ(canvas->x(), 107);
  EXPECT_EQ(otherCanvas->x(), 0);
}

TEST_F(GestureTest, DragMovesTheCanvasByTheFingersMovementFromTouchToRelease) {
  ASSERT_TRUE(ImageEditor::start(picture, canvas));
  fingerAt(300, 300);  // not touching: nothing moves
  EXPECT_EQ(canvas->x(), 100);
  player.stage().pointerPress(300, 300);
  fingerAt(310, 295);
  fingerAt(330, 290);
  EXPECT_EQ(canvas->x(), 130);
  EXPECT_EQ(canvas->y(), 90);
  player.stage().pointerRelease(330, 290);
  fingerAt(400, 400);
  EXPECT_EQ(canvas->x(), 130);
  EXPECT_EQ(canvas->y(), 90);
}

TEST_F(GestureTest, DragFollowsTheFingerInTheCanvasParentsCoordinates) {
  auto holder = std::make_shared<rt::Sprite>();
  holder->setScale(2);
  player.stage().addChild(holder);
  holder->addChild(canvas);
  ASSERT_TRUE(ImageEditor::start(picture, canvas));
  player.stage().pointerPress(300, 300);
  fingerAt(320, 310);  // 20 x 10 on the stage is 10 x 5 inside the doubled holder
  EXPECT_EQ(canvas->x(), 110);
  EXPECT_EQ(canvas->y(), 105);
}

TEST_F(GestureTest, GesturesTurnZoomAndPanTheCanvas) {
  ASSERT_TRUE(ImageEditor::start(picture, canvas));
  canvas->setScale(0.5);
  gesture(rt::events::GESTURE_ROTATE, 15);
  gesture(rt::events::GESTURE_ROTATE, 20);
  EXPECT_DOUBLE_EQ(canvas->rotation(), 35);
  gesture(rt::events::GESTURE_ZOOM, 2, 1);  // the horizontal factor serves both axes
  EXPECT_DOUBLE_EQ(canvas->scaleX(), 1);
  EXPECT_DOUBLE_EQ(canvas->scaleY(), 1);
  gesture(rt::events::GESTURE_ZOOM, 1.5, 3);
  EXPECT_DOUBLE_EQ(canvas->scaleX(), 1.5);
  EXPECT_DOUBLE_EQ(canvas->scaleY(), 1.5);
  gesture(rt::events::GESTURE_PAN, 10, -5);
  EXPECT_EQ(canvas->x(), 110);
  EXPECT_EQ(canvas->y(), 95);
}

TEST_F(GestureTest, AnyGestureStopsTheDragUntilTheNextTouch) {
  for (const char* type : {rt::events::GESTURE_ROTATE, rt::events::GESTURE_ZOOM, rt::events::GESTURE_PAN}) {
    SCOPED_TRACE(type);
    canvas->setPosition(100, 100);
    ASSERT_TRUE(ImageEditor::start(picture, canvas));
    player.stage().pointerPress(300, 300);
    fingerAt(310, 300);
    gesture(type, 1, 1);
    double x = canvas->x(), y = canvas->y();
    fingerAt(350, 340);
    EXPECT_EQ(canvas->x(), x);
    EXPECT_EQ(canvas->y(), y);
    player.stage().pointerRelease(350, 340);
    player.stage().pointerPress(350, 340);
    fingerAt(360, 340);
    EXPECT_EQ(canvas->x(), x + 10);
    player.stage().pointerRelease(360, 340);
    ImageEditor::end();
  }
}

TEST_F(GestureTest, EndStopsListeningAndLeavesEverythingWhereItIs) {
  ImageEditor::end();  // nothing open: nothing happens
  EXPECT_FALSE(ImageEditor::isEditing());
  ASSERT_TRUE(ImageEditor::start(picture, canvas));
  gesture(rt::events::GESTURE_ROTATE, 30);
  player.stage().pointerPress(300, 300);
  ImageEditor::end();
  EXPECT_FALSE(ImageEditor::isEditing());
  fingerAt(320, 320);
  gesture(rt::events::GESTURE_PAN, 10, 10);
  gesture(rt::events::GESTURE_ZOOM, 2, 2);
  EXPECT_EQ(canvas->x(), 100);
  EXPECT_EQ(canvas->scaleX(), 1);
  EXPECT_DOUBLE_EQ(canvas->rotation(), 30);
  EXPECT_EQ(picture->parent(), canvas.get());
  EXPECT_FALSE(player.stage().hasEventListener(rt::events::GESTURE_PAN));
  EXPECT_TRUE(ImageEditor::start(picture, canvas));  // open again
}

}  // namespace
