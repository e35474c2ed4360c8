#pragma once
// The kinds of picture the app writes as PNG, for the PNG and album benchmarks: the cupcake that
// the scripted playthrough leaves in the album (a real decorated picture), a decorated cake built
// the way the games build theirs, a photo-like gradient, flat art and a gradient without noise.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bitmap_scene.h"
#include "runtime/png.h"
#include "runtime/shape.h"
#include "s0_session.h"

namespace bench {

// Plays the cupcake playthrough to the album and reads the picture it saved there.
inline rt::BitmapDataPtr savedCupcake() {
  s0bench::App app;
  app.playTo(app.lastFrame());
  for (auto& f : std::filesystem::recursive_directory_iterator(app.storage()))
    if (f.path().parent_path().filename().string().ends_with("_images") && f.path().extension() == ".png")
      if (auto bitmap = rt::decodePNGFile(f.path())) return bitmap.value();
  std::fprintf(stderr, "the playthrough saved no picture in %s\n", app.storage().c_str());
  std::exit(1);
}

// Smooth colour ramps, opaque; with a little sensor noise (noise 2: each sample off by up to
// 2), as a photo would be.
inline rt::BitmapDataPtr gradient(int noise, int w = 768, int h = 900) {
  auto b = std::make_shared<rt::BitmapData>(w, h, false);
  std::mt19937 rng(7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto channel = [&](int v) {
        return std::uint32_t(std::clamp(v + int(rng() % unsigned(2 * noise + 1)) - noise, 0, 255));
      };
      std::uint32_t r = channel(40 + x * 200 / w), g = channel(60 + y * 180 / h), bl = channel(220 - (x + y) * 160 / (w + h));
      b->setPixel32(x, y, 0xFF000000u | r << 16 | g << 8 | bl);
    }
  return b;
}

// Flat colours and hard edges, as the title's and the shops' art: large fills, a few shapes.
inline rt::BitmapDataPtr flatArt(int w = 768, int h = 1024) {
  auto b = std::make_shared<rt::BitmapData>(w, h, false, 0xFFFFF1D6u);
  rt::Shape art;
  auto& g = art.graphics();
  const std::uint32_t colours[] = {0xFFFF7AA2u, 0xFF7FD4F0u, 0xFFFFD23Fu, 0xFF8BD17Cu, 0xFFB48EF0u};
  for (int i = 0; i < 24; ++i) {
    g.beginFill(colours[i % 5]);
    if (i % 2)
      g.drawCircle(60 + (i * 97) % (w - 120), 80 + (i * 173) % (h - 160), 30 + (i % 4) * 20);
    else
      g.drawRoundRect((i * 61) % (w - 200), (i * 131) % (h - 200), 120 + i * 3, 90, 24, 24);
    g.endFill();
  }
  b->draw(art);
  return b;
}

struct NamedPicture {
  const char* name;
  rt::BitmapDataPtr bitmap;
};

inline const std::vector<NamedPicture>& pictures() {
  static const std::vector<NamedPicture> all = {
      {"cupcake", savedCupcake()}, {"cake", cakePicture()}, {"gradient", gradient(2)}, {"flat", flatArt()},
      {"smooth gradient", gradient(0)}};
  return all;
}

}  // namespace bench
