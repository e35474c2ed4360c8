#pragma once
// A finished picture as the games make one, for the bitmap and PNG benchmarks: a 768 x 900
// decorated three-tier cake on a transparent ground, built the way the games build theirs (vector
// art, cream tinted through masks and shaded with a bevel under the overlay blend, pen strokes of
// brush stamps, hundreds of sprinkles). A flat fill would flatter every codec.
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "runtime/bevel_filter.h"
#include "runtime/bitmap_data.h"
#include "runtime/renderer.h"
#include "runtime/shape.h"

namespace bench {

// A soft disc brush, as the pens use.
inline rt::BitmapDataPtr discBrush(int size, std::uint32_t rgb) {
  auto b = std::make_shared<rt::BitmapData>(size, size);
  double r = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double cover = std::clamp(r - std::hypot(x + 0.5 - r, y + 0.5 - r), 0.0, 1.0);
      if (cover > 0) b->setPixel32(x, y, std::uint32_t(cover * 255) << 24 | rgb);
    }
  return b;
}

inline rt::BitmapDataPtr cakePicture() {
  constexpr int W = 768, H = 900;
  std::mt19937 rng(20240611);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto picture = std::make_shared<rt::BitmapData>(W, H);

  // Plate, tiers and their cream, bottom up.
  rt::Shape art;
  auto& g = art.graphics();
  g.beginRadialFill({{0, 0xFFFFFFFFu}, {0.8, 0xFFE8E4F0u}, {1, 0xFFB8B0C8u}}, {384, 800}, 330);
  g.drawEllipse(54, 740, 660, 120);
  g.endFill();
  const double tierW[] = {560, 420, 280}, tierH[] = {200, 170, 150};
  double bottom = 800;
  for (int t = 0; t < 3; ++t) {
    double x = 384 - tierW[t] / 2, y = bottom - tierH[t];
    g.beginLinearFill({{0, 0xFFF6D7A8u}, {0.5, 0xFFEFC48Au}, {1, 0xFFD9A066u}}, {x, y}, {x + tierW[t], y});
    g.drawRoundRect(x, y, tierW[t], tierH[t], 40, 40);
    g.endFill();
    g.lineStyle(14, 0xFFFFF4F8u);  // a wavy band of cream along the top
    g.moveTo(x + 10, y + 24);
    for (int k = 0; k < 12; ++k) {
      double sx = x + 10 + (tierW[t] - 20) * (k + 0.5) / 12, ex = x + 10 + (tierW[t] - 20) * (k + 1) / 12;
      g.curveTo(sx, y + (k % 2 ? 44 : 4), ex, y + 24);
    }
    g.lineStyle(0);
    bottom = y + 10;
  }
  picture->draw(art);

  // Cream of each tier: a colour through the tier's alpha, shaded by a bevel drawn with overlay.
  rt::DrawOptions overlay;
  overlay.blend = rt::BlendMode::Overlay;
  rt::BevelFilter shade(24, 45, 0xFFFFFF, 0.5, 0x000000, 0.5, 20, 20, 1, 1, true);
  auto shaded = picture->clone();
  rt::BitmapData bevel(W, H);
  bevel.applyFilter(*picture, picture->rect(), {0, 0}, shade);
  shaded->draw(bevel, overlay);
  picture = shaded;

  // Pen strokes: brush stamps along wandering curves.
  const std::uint32_t inks[] = {0xE0457Au, 0x7A3B1Eu, 0x4FA3E0u, 0xFFFFFFu};
  for (int s = 0; s < 12; ++s) {
    auto brush = discBrush(s % 3 ? 12 : 20, inks[s % 4]);
    double x = uniform(150, 620), y = uniform(300, 760), heading = uniform(0, 6.28);
    for (int k = 0; k < 220; ++k) {
      heading += uniform(-0.15, 0.15);
      x = std::clamp(x + 2 * std::cos(heading), 120.0, 650.0);
      y = std::clamp(y + 2 * std::sin(heading), 260.0, 780.0);
      picture->copyPixels(*brush, brush->rect(), {x - brush->width() / 2.0, y - brush->height() / 2.0},
                          nullptr, {}, true);
    }
  }

  // Sprinkles: small turned capsules in bright colours.
  rt::Shape sprinkles;
  const std::uint32_t bright[] = {0xFFFF5A8Cu, 0xFFFFD23Fu, 0xFF3BCEACu, 0xFF5E60CEu, 0xFFFFFFFFu, 0xFFEE6C4Du};
  for (int i = 0; i < 500; ++i) {
    double cx = uniform(130, 640), cy = uniform(280, 790), a = uniform(0, 6.28);
    double dx = 5 * std::cos(a), dy = 5 * std::sin(a);
    sprinkles.graphics().lineStyle(4, bright[i % 6]);
    sprinkles.graphics().moveTo(cx - dx, cy - dy);
    sprinkles.graphics().lineTo(cx + dx, cy + dy);
  }
  picture->draw(sprinkles);
  return picture;
}

}  // namespace bench
