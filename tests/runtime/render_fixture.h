/*
 * Builds simple shapes and draw options for the renderer tests and compares rendered pixels with
 * expected colours. A test draws into a BitmapData and hands it to expectPixels with a list of
 * checks, and each check goes through pixelNear, which compares the four channels one by one.
 * Colours are 0xAARRGGBB throughout.
 */
#pragma once
// Small scenes and pixel checks shared by the renderer tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "case_name.h"
#include "runtime/bitmap_data.h"
#include "runtime/renderer.h"
#include "runtime/shape.h"

namespace rt::testing {

inline constexpr std::uint32_t WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, BLUE = 0xFF0000FF,
                               BLACK = 0xFF000000, CLEAR = 0;

// The rectangle is placed in the shape's own coordinates and the shape stays at the origin, so a
// later scale or rotation works about (0, 0), not about the rectangle's corner.
inline std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, std::uint32_t argb) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(argb);
  s->graphics().drawRect(x, y, w, h);
  return s;
}

// Draw options spelled out by what they change.
struct Draw : DrawOptions {
  // Setters return the object so that calls chain. Copying a Draw into a DrawOptions loses
  // nothing, because Draw adds no fields.
  Draw& at(const Matrix& m) { matrix = m; return *this; }
  Draw& colored(const ColorTransform& c) { color = c; return *this; }
  Draw& blended(BlendMode b) { blend = b; return *this; }
  Draw& clipped(const Rect& r) { clip = r; return *this; }
  Draw& smooth(bool s) { smoothing = s; return *this; }
};

// An expected colour at a pixel, each channel within tolerance (antialiased edges, rounding).
struct PixelCheck {
  int x, y;
  std::uint32_t argb;
  int tolerance = 3;
};

inline ::testing::AssertionResult pixelNear(const BitmapData& bmp, const PixelCheck& c) {
  std::uint32_t got = bmp.getPixel32(c.x, c.y);
  for (int shift = 0; shift < 32; shift += 8) {
    int g = int(got >> shift & 255), w = int(c.argb >> shift & 255);
    if (std::abs(g - w) > c.tolerance) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "pixel (%d, %d) is %08X, expected %08X", c.x, c.y, got, c.argb);
      return ::testing::AssertionFailure() << buf;
    }
  }
  return ::testing::AssertionSuccess();
}

using testnames::ByName;

// EXPECT rather than ASSERT, so one wrong pixel does not hide the checks after it.
inline void expectPixels(const BitmapData& bmp, const std::vector<PixelCheck>& checks) {
  for (const auto& c : checks) EXPECT_TRUE(pixelNear(bmp, c));
}

}  // namespace rt::testing
