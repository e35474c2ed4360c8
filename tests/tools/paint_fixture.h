#pragma once
// A small canvas shown by a bitmap on a player's stage, and ways to read where stamps landed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/bitmap_data.h"
#include "runtime/player.h"
#include "tools/PaintTool.h"

namespace paint_test {

constexpr std::uint32_t CLEAR = 0;
// A faint white pixel: how many stamps landed on a spot can be read back from its alpha.
constexpr std::uint32_t FAINT = 0x40FFFFFFu;

inline rt::BitmapDataPtr pixelBrush(std::uint32_t argb, int size = 1) {
  return std::make_shared<rt::BitmapData>(size, size, true, argb);
}

// How many FAINT stamps make the alpha at (x, y): 1 - (1 - 64/255)^n, read back in real numbers.
inline int stampsAt(const rt::BitmapData& b, int x, int y) {
  double alpha = (b.getPixel32(x, y) >> 24) / 255.0;
  if (alpha >= 1) return -1;  // more than can be told apart
  return int(std::lround(std::log(1 - alpha) / std::log(1 - 64 / 255.0)));
}

inline std::vector<int> stampsAlongRow(const rt::BitmapData& b, int y) {
  std::vector<int> n;
  for (int x = 0; x < b.width(); ++x) n.push_back(stampsAt(b, x, y));
  return n;
}

inline std::vector<std::uint32_t> row(const rt::BitmapData& b, int y) {
  std::vector<std::uint32_t> r;
  for (int x = 0; x < b.width(); ++x) r.push_back(b.getPixel32(x, y));
  return r;
}

struct PaintTest : ::testing::Test {
  void makeCanvas(int width, int height) {
    canvas = std::make_shared<rt::BitmapData>(width, height);
    view = std::make_shared<rt::Bitmap>(canvas);
    player.stage().addChild(view);
  }
  // The pointer at a canvas point (the view stands at the stage's origin).
  void pointerAt(double x, double y) { player.stage().pointerMove(x, y); }
  void frame() { player.tick(); }
  // A pen on the canvas with one FAINT pixel for a brush.
  std::unique_ptr<PaintTool> faintPen(const char* type, double interval) {
    return std::make_unique<PaintTool>(canvas, nullptr, type, interval, PaintTool::Brushes{pixelBrush(FAINT)});
  }

  rt::Player player;
  rt::BitmapDataPtr canvas;
  std::shared_ptr<rt::Bitmap> view;
};

}  // namespace paint_test
