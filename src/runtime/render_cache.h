#pragma once
// Rasters of drawn content (vector drawings, text), kept while the same content is shown again
// under the same scale and rotation: rasterising curves, gradients, strokes and glyphs costs far
// more than copying pixels. Private to the renderer.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "runtime/geom.h"
#include "runtime/graphics.h"

namespace rt {

// Paints content (whose exact description is key, whose drawing in its own space is draw, and
// which lies within localBounds) under m with alpha, from a raster of an earlier frame. Content
// that a key cannot describe cheaply (a bitmap's pixels) is given as pixels and compared in
// full before a raster is reused. Returns false, having painted nothing, when the caller should
// draw it itself: the first time content is seen in a pose (one-off poses are not worth a
// raster), or when it is large.
bool paintCached(cairo_t* cr, std::string key, const Rect& localBounds, const Matrix& m, double alpha,
                 const std::function<void(cairo_t*)>& draw, std::span<const std::uint32_t> pixels = {});

// The exact content of a drawing: equal keys draw equal pixels.
std::string graphicsKey(const Graphics& g);

}  // namespace rt
