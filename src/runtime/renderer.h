#pragma once
// The one renderer: draws a display object and everything under it into an ARGB bitmap with Cairo
// (text with Pango). The stage's frame and BitmapData::draw both come through here.
#include <optional>

#include "runtime/bitmap_data.h"
#include "runtime/display_object.h"
#include "runtime/geom.h"
#include "runtime/stage.h"

namespace rt {

// Per-channel multipliers and offsets applied after drawing (offsets in 0..255 units).
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
           alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
           alphaOffset == 0;
  }
};

struct DrawOptions {
  Matrix matrix;                        // from the object's own space into the target
  std::optional<ColorTransform> color;  // applied to the drawn result
  BlendMode blend = BlendMode::Normal;  // how the result meets what is already in the target
  std::optional<Rect> clip;             // in target pixels
  bool smoothing = true;                // bitmap sampling: bilinear or nearest
};

// Draws obj's content and children into target. As when flattening a picture, obj's own transform,
// alpha, visibility, blend, mask and filters are not used (options take their place); everything
// under it is drawn as shown, each child with its own.
void drawDisplayObject(const DisplayObject& obj, BitmapData& target, const DrawOptions& options);

// Draws a bitmap (not a display object) the same way.
void drawBitmapData(const BitmapData& source, BitmapData& target, const DrawOptions& options);

// Draws a whole shown tree (the stage) into a frame buffer of the stage's size, cleared first to
// the background colour, reusing rasters of the stage's earlier frames.
void renderStage(const Stage& stage, BitmapData& frame, std::uint32_t background = 0xFFFFFFFF);

}  // namespace rt
