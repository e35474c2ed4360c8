// draw with the overlay blend: the blend against reference values, and that drawing changes
// only the pixels the drawn image covers, on every path (whole-pixel copy, resampled layer,
// display object, clip).
#include <gtest/gtest.h>

#include <cmath>

#include "bitmap_fixtures.h"
#include "runtime/bitmap.h"
#include "runtime/blend.h"
#include "runtime/container.h"
#include "runtime/renderer.h"
#include "runtime/shape.h"

namespace rt {
namespace {

DrawOptions drawOptions(Matrix m, BlendMode blend, std::optional<Rect> clip = std::nullopt) {
  DrawOptions o;
  o.matrix = m;
  o.blend = blend;
  o.clip = clip;
  return o;
}

// The overlay of unpremultiplied colours, in premultiplied 0..255 terms, from its definition.
std::array<double, 4> referenceOverlay(std::uint32_t src, std::uint32_t dst) {
  auto ch = [](std::uint32_t v, int shift) { return double((v >> shift) & 255) / 255; };
  double sa = ch(src, 24), da = ch(dst, 24);
  std::array<double, 4> out{};
  out[3] = (sa + da - sa * da) * 255;
  for (int i = 0, shift = 16; i < 3; ++i, shift -= 8) {
    double cs = ch(src, shift), cb = ch(dst, shift);
    double mixed = cb <= 0.5 ? 2 * cs * cb : 1 - 2 * (1 - cs) * (1 - cb);
    out[i] = (sa * da * mixed + sa * cs * (1 - da) + da * cb * (1 - sa)) * 255;
  }
  return out;
}

TEST(Overlay, MatchesTheDefinitionAtColourPairs) {
  const std::uint32_t colours[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF808080u, 0xFF8A3E21u, 0xFF20C0F0u,
                                   0x80FF8000u, 0x40336699u, 0xC0F0E0D0u, 0x00000000u};
  for (std::uint32_t s : colours)
    for (std::uint32_t d : colours) {
      std::uint32_t got = overlayPixel(BitmapData::premultiply(s), BitmapData::premultiply(d));
      auto want = referenceOverlay(s, d);
      // Inputs are rounded to premultiplied bytes first, so allow the rounding of both.
      for (int i = 0, shift = 16; i < 4; ++i, shift = i == 3 ? 24 : shift - 8)
        EXPECT_NEAR(double((got >> shift) & 255), want[i], 1.5)
            << std::hex << s << " over " << d << " channel " << i;
    }
}

TEST(Overlay, KnownResults) {
  struct Case {
    std::uint32_t src, dst, expected;
  } cases[] = {
      {0xFF808080u, 0xFF8A3E21u, 0xFF8A3E21u},  // mid grey leaves the picture as it is
      {0xFFFFFFFFu, 0xFF000000u, 0xFF000000u},  // black stays black under white (multiply side)
      {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu},  // white stays white under black (screen side)
      {0xFF000000u, 0xFF404040u, 0xFF000000u},  // black darkens a dark picture
      {0xFFFFFFFFu, 0xFFC0C0C0u, 0xFFFFFFFFu},  // white lightens a light one
      {0x00000000u, 0xFF8A3E21u, 0xFF8A3E21u},  // nothing drawn: nothing changes
      {0x80FF0000u, 0x00000000u, 0x80FF0000u},  // nothing under it: the drawn colour
  };
  for (const auto& c : cases) {
    BitmapData target = fixture::rowOf({c.dst});
    target.draw(fixture::rowOf({c.src}), drawOptions({}, BlendMode::Overlay));
    EXPECT_EQ(target.getPixel32(0, 0), c.expected) << std::hex << c.src << " over " << c.dst;
  }
}

// A target of many colours, so that any pixel changed by mistake shows.
BitmapData busyTarget(int w, int h) {
  BitmapData t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t.setPixel32(x, y, 0xFF000000u | std::uint32_t(x * 37 + y * 11) * 0x010305u);
  return t;
}

// Checks that target differs from before only inside area, where it holds the overlay of
// colour over what was there.
void expectOverlaidOnly(const BitmapData& before, const BitmapData& target, const Rect& area,
                        std::uint32_t colour) {
  for (int y = 0; y < target.height(); ++y)
    for (int x = 0; x < target.width(); ++x) {
      std::uint32_t was = before.pixels()[y * before.width() + x];
      std::uint32_t now = target.pixels()[y * target.width() + x];
      if (area.contains(x + 0.5, y + 0.5))
        ASSERT_EQ(now, overlayPixel(BitmapData::premultiply(colour), was)) << x << "," << y;
      else
        ASSERT_EQ(now, was) << x << "," << y;
    }
}

TEST(Overlay, DrawChangesOnlyTheCoveredPixels) {
  const std::uint32_t colour = 0xC0204080u;
  BitmapData image(10, 6, true, colour);
  Shape shape;
  shape.graphics().beginFill(colour);
  shape.graphics().drawRect(0, 0, 10, 6);
  struct Case {
    const char* name;
    Matrix matrix;
    std::optional<Rect> clip;
    bool displayObject;
    Rect covered;
  } cases[] = {
      {"whole-pixel offset", Matrix::translation(3, 2), std::nullopt, false, {3, 2, 10, 6}},
      {"offset past the edge", Matrix::translation(-4, 15), std::nullopt, false, {0, 15, 6, 3}},
      {"doubled through a layer", Matrix{2, 0, 0, 2, 1, 1}, std::nullopt, false, {1, 1, 20, 12}},
      {"clipped", Matrix::translation(3, 2), Rect{5, 0, 3, 40}, false, {5, 2, 3, 6}},
      {"display object", Matrix::translation(3, 2), std::nullopt, true, {3, 2, 10, 6}},
      {"display object clipped", Matrix::translation(3, 2), Rect{0, 4, 40, 2}, true, {3, 4, 10, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BitmapData target = busyTarget(24, 18), before = target;
    DrawOptions options = drawOptions(c.matrix, BlendMode::Overlay, c.clip);
    if (c.displayObject)
      target.draw(shape, options);
    else
      target.draw(image, options);
    expectOverlaidOnly(before, target, c.covered, colour);
  }
}

TEST(Overlay, CompositeScalesTheSourceByAlpha) {
  BitmapData target = fixture::rowOf({0xFF8A3E21u, 0xFF8A3E21u});
  BitmapData black = fixture::rowOf({0xFF000000u, 0xFF000000u});
  overlayComposite(black, {1, 0, 1, 1}, target, {1, 0}, 0.5);
  EXPECT_EQ(target.getPixel32(0, 0), 0xFF8A3E21u);
  EXPECT_EQ(target.pixels()[1], overlayPixel(0x80000000u, 0xFF8A3E21u));
}

TEST(BitmapDraw, NormalDrawGoesThroughTheRenderer) {
  // A bitmap shown in a sprite, drawn with the identity: the sprite's own position is not used,
  // the child's is.
  auto picture = std::make_shared<BitmapData>(2, 2, true, 0xFF8A3E21u);
  Sprite holder;
  holder.setPosition(50, 50);
  auto shown = std::make_shared<Bitmap>(picture);
  shown->setPosition(1, 1);
  holder.addChild(shown);
  BitmapData target(4, 4);
  target.draw(holder);
  EXPECT_EQ(fixture::rowsOf(target, {{'.', 0u}, {'#', 0xFF8A3E21u}}),
            (std::vector<std::string>{"....", ".##.", ".##.", "...."}));
  target.draw(*picture, drawOptions(Matrix::translation(2, 2), BlendMode::Normal));
  EXPECT_EQ(target.getPixel32(3, 3), 0xFF8A3E21u);
}

}  // namespace
}  // namespace rt
