#pragma once
// Rasters of drawn content (vector drawings, text), kept while the same content is shown again
// under the same scale and rotation: rasterising curves, gradients, strokes and glyphs costs far
// more than copying pixels. Private to the renderer.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <list>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/bitmap_data.h"
#include "runtime/geom.h"
#include "runtime/graphics.h"

namespace rt {

// The rasters one stage's frames reuse. Each stage has its own, so what a frame shows does not
// depend on what an earlier run in the same process drew.
class RenderCache {
 public:
  struct Raster {
    BitmapData pixels;
    int dx, dy;  // its top left, from the whole-pixel part of the pose's translation
    std::vector<std::uint32_t> source;  // the pixels it was made from, when the key lacks them

    std::size_t size() const { return std::size_t(pixels.width()) * pixels.height() + source.size(); }
  };

  // A raster made from exactly this content; one made from other pixels is dropped.
  const Raster* find(const std::string& key, std::span<const std::uint32_t> source);
  // True the second time a key is asked for.
  bool seenBefore(const std::string& key);
  const Raster& add(const std::string& key, Raster raster);

 private:
  struct Entry {
    Raster raster;
    std::list<std::string>::iterator place;
  };
  void drop(std::unordered_map<std::string, Entry>::iterator it);

  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> order_;
  std::unordered_set<std::string> seen_;
  std::size_t pixels_ = 0;
};

// Paints content (whose exact description is key, whose drawing in its own space is draw, and
// which lies within localBounds) under m with alpha, from a raster of an earlier frame kept in
// cache. Content
// that a key cannot describe cheaply (a bitmap's pixels) is given as pixels and compared in
// full before a raster is reused. Returns false, having painted nothing, when the caller should
// draw it itself: the first time content is seen in a pose (one-off poses are not worth a
// raster), or when it is large.
bool paintCached(cairo_t* cr, RenderCache& cache, std::string key, const Rect& localBounds, const Matrix& m,
                 double alpha, const std::function<void(cairo_t*)>& draw, std::span<const std::uint32_t> pixels = {});

// The exact content of a drawing: equal keys draw equal pixels.
std::string graphicsKey(const Graphics& g);

}  // namespace rt
