#pragma once
// A 32-bit ARGB picture with alpha. The API speaks unpremultiplied 0xAARRGGBB; the pixels are kept
// premultiplied in the renderer's native layout so that drawing into and from them needs no copy.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/geom.h"
#include "runtime/result.h"

namespace rt {

class BitmapData {
 public:
  // Larger requests are refused rather than attempted: a side or an area beyond these would take
  // memory the devices do not have, and no picture of ours comes near them.
  static constexpr int kMaxSide = 8192;
  static constexpr long kMaxPixels = 16L * 1024 * 1024;

  // The checked way to make a bitmap from sizes that come from outside (files, scripts): zero,
  // negative or too large sizes are a clear error instead of an empty or failed allocation.
  static Result<std::shared_ptr<BitmapData>> create(int width, int height, bool transparent = true,
                                                    std::uint32_t fillArgb = 0);
  static Status checkSize(int width, int height);

  // A transparent bitmap starts as fillArgb (fully transparent black by default); an opaque one
  // ignores the alpha of every colour it is given.
  BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  Rect rect() const { return {0, 0, double(width_), double(height_)}; }

  std::uint32_t getPixel32(int x, int y) const;  // 0 outside
  void setPixel32(int x, int y, std::uint32_t argb);
  void fillRect(const Rect& r, std::uint32_t argb);
  std::shared_ptr<BitmapData> clone() const;

  // Premultiplied pixels, row after row, width() entries a row.
  std::uint32_t* pixels() { return pixels_.data(); }
  const std::uint32_t* pixels() const { return pixels_.data(); }
  int stride() const { return width_ * 4; }

  static std::uint32_t premultiply(std::uint32_t argb);
  static std::uint32_t unpremultiply(std::uint32_t premul);

 private:
  int width_, height_;
  bool transparent_;
  std::vector<std::uint32_t> pixels_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace rt
