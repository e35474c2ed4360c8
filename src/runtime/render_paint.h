#pragma once
// Painting of the leaf content kinds (vector drawing, bitmaps, text) into a Cairo context whose
// matrix is already the object's space. Private to the renderer.
#include <cairo.h>

#include <string>

#include "runtime/bitmap_data.h"
#include "runtime/graphics.h"
#include "runtime/text_field.h"

namespace rt {

// An unpremultiplied colour as the source, its alpha multiplied by alpha.
void setSourceArgb(cairo_t* cr, std::uint32_t argb, double alpha);

// Fills and strokes every path; alpha multiplies every colour.
void paintGraphics(cairo_t* cr, const Graphics& g, double alpha);
// True when the drawing is one paint operation, so that an alpha applied per colour looks the
// same as the whole drawing faded as one (no overlaps inside it).
bool paintsOnce(const Graphics& g);

void paintBitmap(cairo_t* cr, const BitmapData& data, double alpha, bool smoothing);

// The text laid out in its box (clipped to it), in the format's colour times alpha.
void paintText(cairo_t* cr, const TextField& field, double alpha);
// Everything that paintText's pixels depend on, as a key for cached rasters.
std::string textKey(const TextField& field);

// Wraps a bitmap's pixels (already Cairo's premultiplied ARGB32) as a surface, without a copy.
class PixelSurface {
 public:
  explicit PixelSurface(const BitmapData& data);
  ~PixelSurface();
  PixelSurface(const PixelSurface&) = delete;
  PixelSurface& operator=(const PixelSurface&) = delete;
  cairo_surface_t* get() const { return surface_; }

 private:
  cairo_surface_t* surface_;
};

}  // namespace rt
