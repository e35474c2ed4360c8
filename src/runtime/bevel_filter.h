#pragma once
// The inner bevel of an alpha shape: the shape's blurred alpha, looked at from two points
// `distance` before and after each pixel along the light's direction, gives a slope; slopes that
// face the light take the highlight colour, the others the shadow colour, inside the shape only.
// With knockout the result is the bevel alone, without the shape's own pixels under it.
#include <cstdint>

#include "runtime/filter.h"

namespace rt {

class BevelFilter : public BitmapFilter {
 public:
  // Parameters in the usual order: colours are 0xRRGGBB with their alphas 0..1 apart, blur sizes
  // are box widths in pixels, quality is the number of box blur passes (0: no blur).
  explicit BevelFilter(double distance = 4, double angle = 45, std::uint32_t highlightColor = 0xFFFFFF,
                       double highlightAlpha = 1, std::uint32_t shadowColor = 0x000000,
                       double shadowAlpha = 1, double blurX = 4, double blurY = 4, double strength = 1,
                       int quality = 1, bool knockout = false)
      : distance(distance), angle(angle), highlightColor(highlightColor),
        highlightAlpha(highlightAlpha), shadowColor(shadowColor), shadowAlpha(shadowAlpha),
        blurX(blurX), blurY(blurY), strength(strength), quality(quality), knockout(knockout) {}

  double distance;
  // The direction, clockwise from +x in degrees (y down), in which the shadow side lies: at 45
  // the light comes from the top left, so the highlight runs along the shape's top and left
  // inner edges and the shadow along its bottom and right.
  double angle;
  std::uint32_t highlightColor;
  double highlightAlpha;
  std::uint32_t shadowColor;
  double shadowAlpha;
  double blurX, blurY;
  double strength;
  int quality;
  bool knockout;

  // An inner bevel never paints outside the shape.
  Rect outset(const Rect& sourceRect) const override { return sourceRect; }
  void apply(const BitmapData& src, const Rect& sourceRect, BitmapData& dst,
             Point destPoint) const override;
};

}  // namespace rt
