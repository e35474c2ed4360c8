#pragma once
// A 32-bit ARGB picture with alpha. The API speaks unpremultiplied 0xAARRGGBB; the pixels are kept
// premultiplied in the renderer's native layout so that drawing into and from them needs no copy.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/geom.h"
#include "runtime/result.h"

namespace rt {

class BitmapFilter;
class DisplayObject;
struct DrawOptions;

// How threshold compares (pixel & mask) with (threshold & mask), as unsigned 0xAARRGGBB values.
enum class ThresholdOp { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };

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
  // Lets go of the pixels at once, before the last holder does; the bitmap is 0 x 0 from then on.
  void dispose();

  // Positions and rectangles below are rounded to whole pixels; parts that fall outside any of
  // the bitmaps involved are left out.

  // Copies sourceRect of source to destPoint. With an alpha bitmap, each source pixel's alpha is
  // multiplied by the alpha bitmap's at alphaPoint plus the same offset (only where the alpha
  // bitmap has pixels). mergeAlpha composites over what is here (source-over) instead of
  // replacing it. source and alphaBitmap may be this bitmap.
  void copyPixels(const BitmapData& source, const Rect& sourceRect, Point destPoint,
                  const BitmapData* alphaBitmap = nullptr, Point alphaPoint = {},
                  bool mergeAlpha = false);

  // Draws a display object (its content and children, not its own transform or look) or a
  // bitmap through the renderer, by default under the identity matrix, source-over, smoothed.
  // The overlay blend is computed here over only the pixels the drawing covers.
  void draw(const DisplayObject& source);
  void draw(const DisplayObject& source, const DrawOptions& options);
  void draw(const BitmapData& source);
  void draw(const BitmapData& source, const DrawOptions& options);

  // The filter's result for sourceRect of source, written at destPoint.
  void applyFilter(const BitmapData& source, const Rect& sourceRect, Point destPoint,
                   const BitmapFilter& filter);

  // Every pixel connected to (x, y) through edge-sharing neighbours of exactly (x, y)'s stored
  // value becomes argb. Iterative, so any size is safe.
  void floodFill(int x, int y, std::uint32_t argb);

  // Tests each pixel of sourceRect of source: where (pixel & mask) op (threshold & mask) holds,
  // the pixel at destPoint plus its offset becomes color; elsewhere it becomes the source pixel
  // when copySource is set and stays as it is otherwise. Returns how many pixels became color.
  int threshold(const BitmapData& source, const Rect& sourceRect, Point destPoint, ThresholdOp op,
                std::uint32_t threshold, std::uint32_t color = 0, std::uint32_t mask = 0xFFFFFFFFu,
                bool copySource = false);

  // A new transparent bitmap of width x height holding this one stretched to fill it, filtered
  // bilinearly (over each output pixel's whole footprint when shrinking, so detail averages
  // instead of aliasing). Fails on sizes BitmapData::create refuses.
  Result<std::shared_ptr<BitmapData>> scaledCopy(int width, int height) const;
  // A new transparent bitmap of this size filled with background, with this bitmap drawn over it
  // turned by radians (clockwise on screen) about its top left corner, smoothed. What turns out
  // of the bounds is cut off.
  std::shared_ptr<BitmapData> rotatedCopy(double radians, std::uint32_t background) const;

  // Premultiplied pixels, row after row, width() entries a row. Asking for them to write counts
  // as a change.
  std::uint32_t* pixels() {
    markChanged();
    return pixels_.data();
  }
  const std::uint32_t* pixels() const { return pixels_.data(); }
  int stride() const { return width_ * 4; }

  // Every change of pixels, in any bitmap, takes a new number, so that a bitmap showing the version
  // it showed before shows the same pixels (what lets a frame in which nothing changed go undrawn).
  std::uint64_t version() const { return version_; }
  // For writers that reach the pixels another way (Cairo drawing into them).
  void markChanged() { version_ = ++lastVersion; }

  static std::uint32_t premultiply(std::uint32_t argb);
  static std::uint32_t unpremultiply(std::uint32_t premul);

 private:
  int width_, height_;
  bool transparent_;
  std::vector<std::uint32_t> pixels_;
  inline static std::uint64_t lastVersion = 0;
  std::uint64_t version_ = ++lastVersion;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace rt
