// Small upright bitmaps take a direct path into the target's pixels; it must look as the general
// path does. A bitmap too large for the direct path, holding the same picture in its corner, is
// drawn the general way for comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/renderer.h"
#include "runtime/shape.h"

namespace {

// A picture with hard edges, soft gradients and partial alpha.
std::uint32_t pattern(int x, int y) {
  if ((x / 7 + y / 5) % 3 == 0) return 0xFF2060E0;
  std::uint32_t a = 255 - std::uint32_t((x * 3 + y) % 200);
  return (a << 24) | (std::uint32_t(x * 2 % 256) << 16) | (std::uint32_t(y * 2 % 256) << 8) | 0x40;
}

rt::BitmapDataPtr picture(int size) {
  auto b = std::make_shared<rt::BitmapData>(size, size, true, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) b->setPixel32(x, y, pattern(x, y));
  return b;
}

struct Case {
  std::string name;
  rt::Matrix matrix;
  bool smoothing;
  double alpha;
  std::optional<rt::Rect> clip;
};

class DirectBlit : public ::testing::TestWithParam<Case> {};

TEST_P(DirectBlit, LooksAsTheGeneralPathDoes) {
  const Case& c = GetParam();
  const int small = 100, large = 200;  // below and above the direct path's size limit
  auto render = [&](int size) {
    auto holder = std::make_shared<rt::Sprite>();
    auto bmp = std::make_shared<rt::Bitmap>(picture(size), c.smoothing);
    bmp->setMatrix(c.matrix);
    holder->addChild(bmp);
    holder->setAlpha(c.alpha);  // a faded sprite holding one bitmap, as a particle is
    rt::BitmapData target(300, 300, true, 0xFFFFFFFF);
    rt::DrawOptions o;
    o.clip = c.clip;
    rt::Sprite root;
    root.addChild(holder);
    rt::drawDisplayObject(root, target, o);
    return target;
  };
  rt::BitmapData direct = render(small), general = render(large);
  // Compare where the small picture lies, away from its right and bottom edges (where the large
  // one goes on).
  rt::Rect inner = c.matrix.mapRect({0, 0, small - 2.0, small - 2.0});
  int worst = 0;
  for (int y = std::max(0, int(inner.y)); y < std::min(300, int(inner.bottom())); ++y) {
    for (int x = std::max(0, int(inner.x)); x < std::min(300, int(inner.right())); ++x) {
      std::uint32_t a = direct.getPixel32(x, y), b = general.getPixel32(x, y);
      for (int s = 0; s < 32; s += 8) worst = std::max(worst, std::abs(int(a >> s & 255) - int(b >> s & 255)));
    }
  }
  EXPECT_LE(worst, 4);
  // Outside the bitmap and the clip nothing changed.
  EXPECT_EQ(direct.getPixel32(299, 299), 0xFFFFFFFFu);
  if (c.clip) {
    EXPECT_EQ(direct.getPixel32(int(c.clip->x) - 1, int(c.clip->y) + 5), 0xFFFFFFFFu);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, DirectBlit,
    ::testing::Values(Case{"shrunk_smooth", rt::Matrix{0.55, 0, 0, 0.55, 10.3, 20.7}, true, 1, {}},
                      Case{"grown_smooth_faded", rt::Matrix{2.5, 0, 0, 1.5, -3.5, 4.25}, true, 0.4, {}},
                      Case{"grown_smooth_clipped", rt::Matrix{2.5, 0, 0, 1.5, 0.5, 0.5}, true, 1,
                           rt::Rect{40, 30, 100, 90}}),
    testnames::ByName());

}  // namespace

namespace {

// Pictures the app draws into (flattening, shape checks) must come out the same every time,
// whatever the screen showed before.
TEST(DrawIntoBitmaps, SameDrawingGivesTheSamePixelsEveryTime) {
  auto holder = std::make_shared<rt::Sprite>();
  auto bmp = std::make_shared<rt::Bitmap>(picture(60), true);
  bmp->setRotation(30);
  bmp->setScale(0.375);
  holder->addChild(bmp);
  auto shape = std::make_shared<rt::Shape>();
  shape->graphics().beginFill(0xFFE04080);
  shape->graphics().drawCircle(40, 40, 17.3);
  shape->setRotation(12);
  holder->addChild(shape);
  rt::DrawOptions o;
  o.matrix = rt::Matrix{1, 0, 0, 1, 20.4, 10.6};
  std::vector<std::uint32_t> first;
  for (int round = 0; round < 3; ++round) {
    rt::BitmapData target(120, 120, true, 0);
    rt::drawDisplayObject(*holder, target, o);
    std::vector<std::uint32_t> px(target.pixels(), target.pixels() + 120 * 120);
    if (round == 0) {
      first = px;
    } else {
      EXPECT_EQ(px, first) << "round " << round;
    }
  }
}

}  // namespace

namespace {

// The same small bitmap drawn the direct way (a faded sprite holding only it) and the general way
// (the sprite also holds an empty shape, so that it is drawn as a group through Cairo): the whole
// picture must agree, its right and bottom edges and the narrowest bitmaps included.
struct SmallCase {
  std::string name;
  int width, height;
  rt::Matrix matrix;
  friend void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.name; }
};

class DirectBlitEdges : public ::testing::TestWithParam<SmallCase> {};

TEST_P(DirectBlitEdges, WholePictureLooksAsThroughCairo) {
  const SmallCase& c = GetParam();
  auto data = std::make_shared<rt::BitmapData>(c.width, c.height, true, 0);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) data->setPixel32(x, y, pattern(x * 9, y * 11));
  auto render = [&](bool grouped) {
    auto holder = std::make_shared<rt::Sprite>();
    auto bmp = std::make_shared<rt::Bitmap>(data, true);
    bmp->setMatrix(c.matrix);
    holder->addChild(bmp);
    if (grouped) holder->addChild(std::make_shared<rt::Shape>());
    holder->setAlpha(0.999);  // rounds to full in the direct path, within a level in Cairo
    rt::Sprite root;
    root.addChild(holder);
    rt::BitmapData target(64, 64, true, 0xFF808080);
    rt::drawDisplayObject(root, target, {});
    return target;
  };
  rt::BitmapData direct = render(false), general = render(true);
  int worst = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint32_t a = direct.getPixel32(x, y), b = general.getPixel32(x, y);
      for (int s = 0; s < 32; s += 8) worst = std::max(worst, std::abs(int(a >> s & 255) - int(b >> s & 255)));
    }
  EXPECT_LE(worst, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DirectBlitEdges,
    ::testing::Values(SmallCase{"two_texels_wide_grown", 2, 3, rt::Matrix{7.5, 0, 0, 4.25, 3.3, 5.6}},
                      SmallCase{"dot_shrunk", 32, 32, rt::Matrix{0.3, 0, 0, 0.45, 20.25, 7.75}},
                      SmallCase{"unscaled_half_pixel", 5, 5, rt::Matrix{1, 0, 0, 1, 10.5, 10.5}},
                      SmallCase{"past_the_right_edge", 9, 4, rt::Matrix{3, 0, 0, 2, 50.6, 60.3}}),
    testnames::ByName());

}  // namespace
