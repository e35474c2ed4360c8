#pragma once
// Upright bitmaps (moved and scaled, not turned) composited straight into a surface's pixels:
// for small bitmaps drawn in a new pose every frame (particles), Cairo's general sampling path
// costs several times the blend itself. Private to the renderer.
#include <cairo.h>

#include "runtime/bitmap_data.h"
#include "runtime/geom.h"

namespace rt {

// Whether blitUpright can draw this bitmap under m into cr's current target (smoothed only).
bool canBlitUpright(cairo_t* cr, cairo_surface_t* base, const BitmapData& data, const Matrix& m,
                    bool smoothing);

// Source-over with alpha into surface's pixels, sampled bilinearly, the edge pixels continuing
// outwards (as the upright Cairo path pads them) and the bitmap's rectangle covering partly
// covered pixels in proportion, inside clip (device pixels). Looks as Cairo's bilinear filter
// does, to within a few levels.
void blitUpright(cairo_surface_t* surface, const Rect& clip, const BitmapData& data, const Matrix& m, double alpha);

}  // namespace rt
