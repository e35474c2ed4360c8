#pragma once
// Rasters of drawn content (vector drawings, text), kept while the same content is shown again
// under the same scale and rotation: rasterising curves, gradients, strokes and glyphs costs far
// more than copying pixels. Private to the renderer.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/bitmap_data.h"
#include "runtime/display_object.h"
#include "runtime/frame_changes.h"
#include "runtime/geom.h"
#include "runtime/graphics.h"

namespace rt {

// The rasters one stage's frames reuse. Each stage has its own, so what a frame shows does not
// depend on what an earlier run in the same process drew.
class RenderCache {
 public:
  // What the rasters may hold in all before the least recently shown go: several screens' worth.
  static constexpr std::size_t DEFAULT_BUDGET_BYTES = 48u << 20;

  // What a raster's pixels hold, four bytes each.
  static std::size_t pixelBytes(const BitmapData& b) { return std::size_t(b.width()) * b.height() * 4; }

  struct Raster {
    BitmapData pixels;
    int dx, dy;  // its top left, from the whole-pixel part of the pose's translation
    std::uint64_t sourceVersion;  // of the bitmap it was made from, which the key names; else 0

    std::size_t bytes() const { return pixelBytes(pixels); }
  };

  explicit RenderCache(std::size_t budgetBytes = DEFAULT_BUDGET_BYTES) : budget_(budgetBytes) {}
  // A raster not shown in this many frames (three seconds) is let go: the art of screens left
  // behind, whose art is made again if they come back.
  static constexpr std::uint64_t MAX_UNSHOWN_FRAMES = 72;

  // A smaller budget lets go of the least recently shown rasters at once.
  void setBudget(std::size_t bytes);
  std::size_t budget() const { return budget_; }
  // The bytes its rasters and their keys hold now.
  std::size_t bytes() const { return bytes_; }

  // The raster of an object drawn from one raster of itself (DisplayObject::rasterized), made at
  // scaleX, scaleY of its own space; area is where it lies in that scaled space.
  struct ObjectRaster {
    std::weak_ptr<const DisplayObject> owner;
    FrameChanges content;
    BitmapData pixels{0, 0};
    double scaleX = 0, scaleY = 0;
    Rect area;
  };
  // obj's raster, empty (scale 0) the first time.
  ObjectRaster& objectRaster(const DisplayObject& obj);
  void setObjectPixels(ObjectRaster& r, BitmapData pixels);

  // Starts a frame: the rasters that have not been shown for MAX_UNSHOWN_FRAMES go.
  void nextFrame();

  // A raster made from exactly this content; one made from an earlier version of its bitmap is
  // dropped.
  const Raster* find(const std::string& key, std::uint64_t sourceVersion);
  // True the second time a key is asked for.
  bool seenBefore(const std::string& key);
  const Raster& add(const std::string& key, Raster raster);

 private:
  struct Entry {
    Raster raster;
    std::list<std::string>::iterator place;
    std::uint64_t shownIn;  // the frame that last showed it
  };
  void drop(std::unordered_map<std::string, Entry>::iterator it);
  static std::size_t bytesOf(const std::string& key, const Raster& r) { return key.size() * 2 + r.bytes(); }

  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<const DisplayObject*, ObjectRaster> objects_;
  std::list<std::string> order_;
  std::unordered_set<std::string> seen_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
};

// Paints content (whose exact description is key, whose drawing in its own space is draw, and
// which lies within localBounds) under m with alpha, from a raster of an earlier frame kept in
// cache. Content drawn from a bitmap names the bitmap in its key and gives it as source, whose
// version tells a raster of its present pixels from one of earlier ones. Returns false, having
// painted nothing, when the caller should draw it itself: the first time content is seen in a
// pose (one-off poses are not worth a raster), or when it is large.
bool paintCached(cairo_t* cr, RenderCache& cache, std::string key, const Rect& localBounds, const Matrix& m,
                 double alpha, const std::function<void(cairo_t*)>& draw, const BitmapData* source = nullptr);

// The exact content of a drawing: equal keys draw equal pixels.
std::string graphicsKey(const Graphics& g);

}  // namespace rt
