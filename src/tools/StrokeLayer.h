#pragma once
// A finished stroke shown as a layer of its own. Strokes are painted on a canvas the size of the
// whole picture, but each covers a small part of it: keeping every layer whole would hold some
// 1.5 MB per stroke of a 540 x 720 picture. Trimming keeps only the painted area and moves the
// layer so that what shows stays the same, pixel for pixel.
#include "runtime/bitmap.h"
#include "runtime/bitmap_data.h"
#include "runtime/geom.h"

namespace StrokeLayer {

// Clear pixels kept around the painted area, so that smoothing under a scale samples the same
// transparent neighbours the whole canvas had.
inline constexpr int MARGIN = 2;

// The smallest whole-pixel rectangle holding every pixel with any alpha; empty when none has.
rt::Rect paintedArea(const rt::BitmapData& bitmap);

// Replaces the layer's bitmap by its painted area plus MARGIN (cut at the bitmap's edges) and
// shifts the layer by the area's offset in its own transform. A layer with nothing painted
// keeps one clear pixel. Returns false, changing nothing, when there is nothing to save.
bool trim(rt::Bitmap& layer);

}  // namespace StrokeLayer
