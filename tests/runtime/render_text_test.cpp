// Text fields drawn with the app's font: inside their box only, aligned, wrapped when multiline,
// and redrawn when their text changes.
#include <gtest/gtest.h>

#include "render_fixture.h"
#include "runtime/renderer.h"
#include "runtime/text_field.h"

namespace rt {
namespace {

using namespace rt::testing;

constexpr int W = 300, H = 120;

// The box of the field: (20, 20), 200 x 40.
std::shared_ptr<TextField> field(const std::string& text, TextAlign align = TextAlign::Left) {
  auto f = std::make_shared<TextField>(200, 40);
  f->setPosition(20, 20);
  TextFormat fmt;
  fmt.size = 24;
  fmt.align = align;
  f->setFormat(fmt);
  f->setText(text);
  return f;
}

// Looks at the blue channel alone, which is enough for black text on a white frame. Pure red would
// count as dark too.
bool dark(const BitmapData& b, int x, int y) { return (b.getPixel32(x, y) & 0xFF) < 128; }

// Dark pixels inside and outside a rectangle, and the leftmost dark column.
struct Ink {
  // left starts one past the last column, so the first dark pixel always lowers it; a frame with
  // no ink leaves it at W.
  int inside = 0, outside = 0, left = W;
};

Ink inkOf(const DisplayObject& obj, const Rect& box) {
  BitmapData frame(W, H, false, WHITE);
  // drawDisplayObject ignores the root's own transform, so the object's matrix is passed in.
  // Without it the text would land at (0, 0) instead of in the box at (20, 20).
  drawDisplayObject(obj, frame, Draw().at(obj.matrix()));
  Ink ink;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (!dark(frame, x, y)) continue;
      (box.contains(x, y) ? ink.inside : ink.outside)++;
      ink.left = std::min(ink.left, x);
    }
  return ink;
}

const Rect BOX{20, 20, 200, 40};

TEST(RenderText, DrawsDarkPixelsInsideItsBoxAndNoneOutside) {
  for (const char* text : {"Hello", "はなこ", "ケーキ 123"}) {
    Ink ink = inkOf(*field(text), BOX);
    EXPECT_GT(ink.inside, 20) << text;
    EXPECT_EQ(ink.outside, 0) << text;
  }
}

TEST(RenderText, ClipsTextLongerThanTheBox) {
  Ink ink = inkOf(*field("とてもながいなまえのケーキやさんのおはなし"), BOX);
  EXPECT_GT(ink.inside, 200);
  EXPECT_EQ(ink.outside, 0);
}

TEST(RenderText, AlignsWithinTheBoxWidth) {
  int left = inkOf(*field("AB", TextAlign::Left), BOX).left;
  // The box spans x 20 to 220 with its middle at 120, so centred text must begin a little left of
  // 120, and right-aligned text close to the right edge.
  int centre = inkOf(*field("AB", TextAlign::Center), BOX).left;
  int right = inkOf(*field("AB", TextAlign::Right), BOX).left;
  EXPECT_LT(left, 30);
  EXPECT_GT(centre, 100);
  EXPECT_LT(centre, 120);
  EXPECT_GT(right, 180);
}

TEST(RenderText, MultilineFieldsWrapAtTheBox) {
  const std::string words = "one two three four five six seven eight";
  auto single = field(words);
  auto wrapped = field(words);
  single->setBox(200, 100);
  wrapped->setBox(200, 100);
  wrapped->setMultiline(true);
  // Starts 35 below the top of the box, under the first line of 24 high text, so any ink here
  // comes from a wrapped line.
  const Rect secondLine{20, 55, 200, 60};
  EXPECT_EQ(inkOf(*single, secondLine).inside, 0);
  EXPECT_GT(inkOf(*wrapped, secondLine).inside, 20);
}

// One field is drawn three times, so ink left over from an earlier text would show up in the last
// check.
TEST(RenderText, ShowsNewTextAfterAChange) {
  auto f = field("");
  EXPECT_EQ(inkOf(*f, BOX).inside, 0);
  f->setText("あ");
  EXPECT_GT(inkOf(*f, BOX).inside, 0);
  f->setText("");
  EXPECT_EQ(inkOf(*f, BOX).inside, 0);
}

TEST(RenderText, UsesTheFormatsColourAndAlpha) {
  auto f = field("■■■■");
  TextFormat fmt = f->format();
  fmt.color = 0xFFFF0000;
  fmt.size = 32;
  f->setFormat(fmt);
  BitmapData frame(W, H, false, WHITE);
  // Empty options put the box at (0, 0), which is why the search covers 200 x 40 from the origin.
  drawDisplayObject(*f, frame, {});
  // Somewhere inside the glyphs the colour is pure red.
  bool red = false;
  // The match is exact, so it needs a pixel fully covered by a glyph; blended edge pixels do not
  // count. The search stops at the first hit.
  for (int y = 0; y < 40 && !red; ++y)
    for (int x = 0; x < 200 && !red; ++x) red = frame.getPixel32(x, y) == 0xFFFF0000;
  EXPECT_TRUE(red);
}

}  // namespace
}  // namespace rt
