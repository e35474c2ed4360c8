// Trimming a finished stroke's layer to what it painted: the area found, the memory given back,
// and the picture drawn from the layer unchanged, pixel for pixel, under the transforms it may
// be shown with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/renderer.h"
#include "tools/PaintTool.h"
#include "tools/StrokeLayer.h"

namespace {

TEST(StrokeLayer, PaintedAreaHoldsEveryPixelWithAlpha) {
  rt::BitmapData b(10, 8);
  EXPECT_TRUE(StrokeLayer::paintedArea(b).isEmpty());
  b.setPixel32(3, 2, 0x01000000u);  // barely there still counts
  b.setPixel32(7, 5, 0xFFFFFFFFu);
  b.setPixel32(5, 6, 0x80FF0000u);
  EXPECT_EQ(StrokeLayer::paintedArea(b), (rt::Rect{3, 2, 5, 5}));
  b.setPixel32(0, 7, 0xFF000000u);
  b.setPixel32(9, 0, 0xFF000000u);
  EXPECT_EQ(StrokeLayer::paintedArea(b), b.rect());
}

// The largest difference of any channel of any pixel of two pictures of one size.
int largestDifference(const rt::BitmapData& a, const rt::BitmapData& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      for (int shift : {0, 8, 16, 24}) {
        int ca = int(a.getPixel32(x, y) >> shift & 0xFF), cb = int(b.getPixel32(x, y) >> shift & 0xFF);
        most = std::max(most, std::abs(ca - cb));
      }
  return most;
}

struct Shown {
  const char* name;
  rt::Matrix matrix;  // how the decoration layer is drawn
  // Resampled poses: the smaller bitmap may go through another of the renderer's sampling paths,
  // which rounds soft edges a few steps apart; a stroke moved by even one pixel differs by far more.
  int tolerance;
};

TEST(StrokeLayer, TrimmedLayerDrawsTheSamePictureWithLessMemory) {
  const Shown cases[] = {
      {"flattened in its own coordinates", {}, 0},
      {"moved by whole pixels", rt::Matrix::translation(-7, 12), 0},
      {"moved by a fraction", rt::Matrix::translation(3.25, -1.5), 16},
      {"enlarged", rt::Matrix::scaling(1.5, 1.5), 16},
      {"shrunk", rt::Matrix::compose(2, 3, 0.375, 0.375, 0), 16},
      {"turned", rt::Matrix::compose(40, 0, 1, 1, 30), 16},
  };
  // A soft stroke in the middle of a picture-sized canvas, at the layer's origin as the games
  // put them. Each pose is drawn once before and once after, so that no raster the renderer
  // keeps of content shown again takes part.
  auto canvas = std::make_shared<rt::BitmapData>(120, 90);
  auto brush = PaintTool::makeBrush(0xFFED709E, 12);
  for (int i = 0; i < 10; ++i) canvas->copyPixels(*brush, brush->rect(), {30.0 + i * 4, 40.0 + i}, nullptr, {}, true);
  auto decorations = std::make_shared<rt::Container>();
  auto stroke = std::make_shared<rt::Bitmap>(canvas, true);
  decorations->addChild(stroke);

  auto picture = [&](const rt::Matrix& m) {
    auto out = std::make_shared<rt::BitmapData>(200, 160);
    rt::DrawOptions o;
    o.matrix = m;
    rt::drawDisplayObject(*decorations, *out, o);
    return out;
  };
  std::vector<rt::BitmapDataPtr> before;
  for (const auto& c : cases) before.push_back(picture(c.matrix));

  ASSERT_TRUE(StrokeLayer::trim(*stroke));
  EXPECT_EQ(stroke->bitmapData()->width(), 36 + 12 + 2 * StrokeLayer::MARGIN);
  EXPECT_EQ(stroke->bitmapData()->height(), 9 + 12 + 2 * StrokeLayer::MARGIN);
  EXPECT_EQ(stroke->x(), 30 - StrokeLayer::MARGIN);
  EXPECT_EQ(stroke->y(), 40 - StrokeLayer::MARGIN);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_LE(largestDifference(*picture(cases[i].matrix), *before[i]), cases[i].tolerance);
  }
  EXPECT_FALSE(StrokeLayer::trim(*stroke));  // already as small as it gets
}

TEST(StrokeLayer, TrimKeepsTheLayersOwnTransform) {
  auto canvas = std::make_shared<rt::BitmapData>(60, 40);
  canvas->fillRect({20, 10, 4, 4}, 0xFFFF0000u);
  rt::Bitmap layer(canvas);
  layer.setPosition(100, 50);
  layer.setScale(0.5);
  layer.setRotation(90);
  rt::Point shownAt = layer.localToGlobal({20, 10});
  ASSERT_TRUE(StrokeLayer::trim(layer));
  rt::Point nowAt = layer.localToGlobal({StrokeLayer::MARGIN, StrokeLayer::MARGIN});
  EXPECT_NEAR(nowAt.x, shownAt.x, 1e-9);
  EXPECT_NEAR(nowAt.y, shownAt.y, 1e-9);
  EXPECT_EQ(layer.scaleX(), 0.5);
  EXPECT_EQ(layer.rotation(), 90);
}

TEST(StrokeLayer, EmptyLayerKeepsOneClearPixelAndAPaintedEdgeKeepsNoMarginBeyondIt) {
  rt::Bitmap empty(std::make_shared<rt::BitmapData>(540, 720));
  ASSERT_TRUE(StrokeLayer::trim(empty));
  EXPECT_EQ(empty.bitmapData()->rect(), (rt::Rect{0, 0, 1, 1}));
  EXPECT_EQ(empty.bitmapData()->getPixel32(0, 0), 0u);

  auto corner = std::make_shared<rt::BitmapData>(50, 40);
  corner->fillRect({0, 0, 3, 3}, 0xFF00FF00u);
  rt::Bitmap layer(corner);
  ASSERT_TRUE(StrokeLayer::trim(layer));
  EXPECT_EQ(layer.bitmapData()->rect(), (rt::Rect{0, 0, 3 + StrokeLayer::MARGIN, 3 + StrokeLayer::MARGIN}));
  EXPECT_EQ(layer.x(), 0);
  EXPECT_EQ(layer.bitmapData()->getPixel32(2, 2), 0xFF00FF00u);

  rt::Bitmap nothing;
  EXPECT_FALSE(StrokeLayer::trim(nothing));
}

}  // namespace
