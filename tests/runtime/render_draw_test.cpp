// Drawing a display object or a bitmap into a bitmap with draw options, as BitmapData::draw does.
#include <gtest/gtest.h>

#include <functional>

#include "render_fixture.h"
#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/renderer.h"

namespace rt {
namespace {

using namespace rt::testing;

// A sprite with a red 10 x 10 child at (0, 0) and a blue one at (20, 0), whose own look would
// hide or move everything if it were used.
std::shared_ptr<Sprite> oddlyDressedSprite() {
  auto s = std::make_shared<Sprite>();
  s->addChild(rectShape(0, 0, 10, 10, RED));
  auto blue = rectShape(0, 0, 10, 10, BLUE);
  blue->setX(20);
  s->addChild(blue);
  // With this look applied, the children would land around (100, 100), far outside the 60 x 30
  // target, and faded to a fifth, so no check for red or blue could pass.
  s->setPosition(100, 100);
  s->setScale(3);
  s->setRotation(45);
  s->setAlpha(0.2);
  s->setVisible(false);
  s->setBlendMode(BlendMode::Overlay);
  // The mask covers one unit square, so honouring it would blank the checked points (5, 5) and
  // (25, 5).
  auto mask = rectShape(0, 0, 1, 1, BLACK);
  s->setMask(mask);
  return s;
}

struct DrawCase {
  const char* name;
  DrawOptions options;
  std::vector<PixelCheck> checks;
};

// Opaque red (255, 0, 0) becomes (0, 0, 255). Blue's 255 + 255 has to clamp to 255, so both
// squares end up BLUE. Alpha is not touched, so the gap between them must stay clear.
ColorTransform redToBlue() {
  ColorTransform ct;
  ct.redMultiplier = 0;
  ct.blueOffset = 255;
  return ct;
}

ColorTransform halfAlpha() {
  ColorTransform ct;
  ct.alphaMultiplier = 0.5;
  return ct;
}

// GoogleTest finds this overload through the argument's namespace when it prints a parameter, so a
// failure shows the case's name instead of raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

// The plain TESTs named DrawObject do not use this fixture. The parameterized ones run under the
// prefix Options/, so the two groups do not clash.
class DrawObject : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawObject, UsesTheOptionsInsteadOfTheObjectsOwnLook) {
  auto sprite = oddlyDressedSprite();
  BitmapData target(60, 30, true);
  drawDisplayObject(*sprite, target, GetParam().options);
  expectPixels(target, GetParam().checks);
}

INSTANTIATE_TEST_SUITE_P(
    Options, DrawObject,
    ::testing::Values(
        DrawCase{"identity: own transform, alpha, visibility and mask ignored",
                 {},
                 {{5, 5, RED}, {25, 5, BLUE}, {15, 5, CLEAR, 0}, {5, 15, CLEAR, 0}}},
        DrawCase{"the matrix places the drawing",
                 Draw().at(Matrix::translation(30, 10)),
                 {{35, 15, RED}, {5, 5, CLEAR, 0}}},
        DrawCase{"the clip keeps pixels outside it untouched",
                 Draw().clipped({0, 0, 5, 30}),
                 {{2, 5, RED}, {7, 5, CLEAR, 0}, {25, 5, CLEAR, 0}}},
        DrawCase{"the colour transform changes the drawn result",
                 Draw().colored(redToBlue()),
                 {{5, 5, BLUE}, {25, 5, BLUE}, {15, 5, CLEAR, 0}}}),
    ByName());

// Only the root's look is replaced by the options. The child keeps its x of 5, so (2, 5) stays
// white, and its alpha: black at 0.5 over white gives about 128, or 0x80.
TEST(DrawObject, ChildrenKeepTheirOwnLook) {
  Sprite holder;
  auto faded = rectShape(0, 0, 10, 10, BLACK);
  faded->setAlpha(0.5);
  faded->setX(5);
  holder.addChild(faded);
  BitmapData target(20, 10, false, WHITE);
  drawDisplayObject(holder, target, {});
  expectPixels(target, {{2, 5, WHITE}, {10, 5, 0xFF808080}});
}

// The base 0x40 is below one half, so overlay gives 2 * src * dst: red is 2 * 1 * 64 = 128 = 0x80,
// while green and blue have a source of 0 and drop to 0.
TEST(DrawObject, OverlayBlendMeetsWhatIsAlreadyThere) {
  BitmapData target(10, 10, false, 0xFF404040);
  auto top = rectShape(0, 0, 10, 10, RED);
  drawDisplayObject(*top, target, Draw().blended(BlendMode::Overlay));
  expectPixels(target, {{5, 5, 0xFF800000}});
}

// The mask is also a child of the holder, yet (5, 5) must be red and not black: it cuts without
// being painted.
TEST(DrawObject, AMaskInsideTheDrawnTreeStillCuts) {
  Sprite holder;
  auto content = rectShape(0, 0, 20, 10, RED);
  auto mask = rectShape(0, 0, 10, 10, BLACK);
  holder.addChild(content);
  holder.addChild(mask);
  content->setMask(mask);
  BitmapData target(20, 10, true);
  drawDisplayObject(holder, target, {});
  expectPixels(target, {{5, 5, RED}, {15, 5, CLEAR, 0}});
}

struct BitmapCase {
  const char* name;
  DrawOptions options;
  std::vector<PixelCheck> checks;
};

void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.name; }

class DrawBitmap : public ::testing::TestWithParam<BitmapCase> {};

TEST_P(DrawBitmap, SamplesAndPlacesAsAsked) {
  BitmapData source(2, 1);
  source.setPixel32(0, 0, BLACK);
  source.setPixel32(1, 0, WHITE);
  BitmapData target(20, 10, true);
  drawBitmapData(source, target, GetParam().options);
  expectPixels(target, GetParam().checks);
}

// Scaled by 8, the source covers 16 x 8, so x = 17 is past its end. Bilinear sampling works from
// pixel centres: target pixel 7 reads source x 7.5 / 8 = 0.9375, which is 0.4375 of the way from
// the black centre at 0.5 to the white one at 1.5, and 0.4375 * 255 is about 111 = 0x6F. Pixel 8
// mirrors it with 0.5625, about 143 = 0x8F.
INSTANTIATE_TEST_SUITE_P(
    Options, DrawBitmap,
    ::testing::Values(
        BitmapCase{"nearest keeps hard edges",
                   Draw().at(Matrix::scaling(8, 8)).smooth(false),
                   {{7, 4, BLACK, 0}, {8, 4, WHITE, 0}, {17, 4, CLEAR, 0}}},
        BitmapCase{"bilinear blends across the pixel edge",
                   Draw().at(Matrix::scaling(8, 8)).smooth(true),
                   {{1, 4, BLACK}, {7, 4, 0xFF6F6F6F, 6}, {8, 4, 0xFF8F8F8F, 6}}},
        BitmapCase{"translation and colour transform",
                   Draw().at(Matrix::translation(5, 5)).colored(halfAlpha()),
                   {{5, 5, 0x80000000}, {6, 5, 0x80FFFFFF}, {4, 5, CLEAR, 0}}}),
    ByName());

// Source and target are one bitmap and overlap. Copying left to right in place would read the red
// just written at x = 10 to 19 and carry it on to x = 25, which has to stay clear.
TEST(DrawBitmap, IntoItselfReadsTheOldPixels) {
  BitmapData bmp(40, 1, true);
  bmp.fillRect({0, 0, 10, 1}, RED);
  drawBitmapData(bmp, bmp, Draw().at(Matrix::translation(10, 0)));
  expectPixels(bmp, {{5, 0, RED}, {15, 0, RED}, {25, 0, CLEAR, 0}});
}

}  // namespace
}  // namespace rt
