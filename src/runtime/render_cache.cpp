#include "runtime/render_cache.h"

#include <algorithm>
#include <cmath>

#include "runtime/render_paint.h"

namespace rt {
namespace {

using Raster = RenderCache::Raster;

// Sub-pixel placement is kept to a quarter pixel: a raster is reused for an offset at most an
// eighth of a pixel away, and an object gliding across the screen needs at most 16 of them.
constexpr double SUBPIXEL_STEPS = 4;
// From this size a drawing is placed on whole pixels: one that glides (a cake bouncing, a menu
// sliding in) then needs one raster instead of one for each of the 16 offsets, each as dear as
// drawing it, and half a pixel on a drawing this large does not show.
constexpr double MIN_WHOLE_PIXEL_AREA = 128 * 128;
// A screen's backdrop (a hundred paths of gradients, dots and stripes) costs ten times its copy,
// so drawings up to two screens' worth are kept; a larger bitmap shown small is left to Cairo.
constexpr double MAX_RASTER_PIXELS = 1024 * 2048;
constexpr double MAX_SOURCE_PIXELS = 512 * 512;
constexpr std::size_t MAX_SEEN_ONCE = 4096;

template <class T>
void put(std::string& key, const T& v) {
  key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

std::string graphicsKey(const Graphics& g) {
  std::string key;
  key.reserve(256);
  put(key, 'g');
  for (const GraphicsPath& p : g.paths()) {
    put(key, p.fill.type);
    put(key, p.fill.argb);
    for (const auto& s : p.fill.stops) {
      put(key, s.ratio);
      put(key, s.argb);
    }
    put(key, p.fill.stops.size());
    for (double v : {p.fill.from.x, p.fill.from.y, p.fill.to.x, p.fill.to.y, p.fill.centre.x,
                     p.fill.centre.y, p.fill.radius, p.stroke.width})
      put(key, v);
    put(key, p.stroke.argb);
    for (const auto& c : p.commands) {
      put(key, c.op);
      for (double v : {c.p.x, c.p.y, c.c1.x, c.c1.y, c.c2.x, c.c2.y}) put(key, v);
    }
    put(key, p.commands.size());
  }
  return key;
}

namespace {

Raster rasterize(const std::function<void(cairo_t*)>& draw, const Matrix& pose, const Rect& area,
                 int ix, int iy, std::uint64_t sourceVersion) {
  Raster r{BitmapData(int(area.width), int(area.height)), int(area.x) - ix, int(area.y) - iy, sourceVersion};
  PixelSurface surface(r.pixels);
  cairo_t* cr = cairo_create(surface.get());
  Matrix m = Matrix::translation(-area.x, -area.y) * pose;
  cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_set_matrix(cr, &cm);
  draw(cr);
  cairo_destroy(cr);
  return r;
}

}  // namespace

const Raster* RenderCache::find(const std::string& key, std::uint64_t sourceVersion) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  const Raster& r = it->second.raster;
  if (r.sourceVersion != sourceVersion) {
    drop(it);
    return nullptr;
  }
  order_.splice(order_.begin(), order_, it->second.place);  // most recently used first
  it->second.shownIn = frame_;
  return &r;
}

void RenderCache::nextFrame() {
  ++frame_;
  while (!order_.empty()) {
    auto oldest = entries_.find(order_.back());
    if (frame_ - oldest->second.shownIn <= MAX_UNSHOWN_FRAMES) break;
    drop(oldest);
  }
}

bool RenderCache::seenBefore(const std::string& key) {
  if (seen_.erase(key)) return true;
  if (seen_.size() >= MAX_SEEN_ONCE) seen_.clear();
  seen_.insert(key);
  return false;
}

const Raster& RenderCache::add(const std::string& key, Raster raster) {
  bytes_ += bytesOf(key, raster);
  order_.push_front(key);
  auto [it, _] = entries_.emplace(key, Entry{std::move(raster), order_.begin(), frame_});
  // The newest stays even over budget: the caller paints from it now.
  while (bytes_ > budget_ && order_.size() > 1) drop(entries_.find(order_.back()));
  return it->second.raster;
}

RenderCache::ObjectRaster& RenderCache::objectRaster(const DisplayObject& obj) {
  auto it = objects_.find(&obj);
  if (it != objects_.end() && it->second.owner.lock().get() == &obj) return it->second;
  // A new object (perhaps where a gone one was): the rasters of gone ones go too.
  std::erase_if(objects_, [&](const auto& entry) {
    if (!entry.second.owner.expired() && entry.first != &obj) return false;
    bytes_ -= pixelBytes(entry.second.pixels);
    return true;
  });
  ObjectRaster& r = objects_[&obj];
  r.owner = obj.weak_from_this();
  return r;
}

void RenderCache::setObjectPixels(ObjectRaster& r, BitmapData pixels) {
  bytes_ -= pixelBytes(r.pixels);
  r.pixels = std::move(pixels);
  bytes_ += pixelBytes(r.pixels);
  while (bytes_ > budget_ && !order_.empty()) drop(entries_.find(order_.back()));
}

void RenderCache::setBudget(std::size_t bytes) {
  budget_ = bytes;
  while (bytes_ > budget_ && !order_.empty()) drop(entries_.find(order_.back()));
}

void RenderCache::drop(std::unordered_map<std::string, Entry>::iterator it) {
  bytes_ -= bytesOf(it->first, it->second.raster);
  order_.erase(it->second.place);
  entries_.erase(it);
}

bool paintCached(cairo_t* cr, RenderCache& c, std::string key, const Rect& localBounds, const Matrix& m,
                 double alpha, const std::function<void(cairo_t*)>& draw, const BitmapData* source) {
  Rect shown = m.mapRect(localBounds);
  double steps = shown.width * shown.height >= MIN_WHOLE_PIXEL_AREA ? 1 : SUBPIXEL_STEPS;
  // Snapped to the nearest step; a whole step up is the next pixel's offset 0, not a raster of its own.
  double ix = std::floor(m.tx * steps + 0.5) / steps;
  double iy = std::floor(m.ty * steps + 0.5) / steps;
  int fx = int(std::lround((ix - std::floor(ix)) * steps));
  int fy = int(std::lround((iy - std::floor(iy)) * steps));
  ix = std::floor(ix);
  iy = std::floor(iy);
  Matrix pose = m;
  pose.tx = ix + fx / steps;
  pose.ty = iy + fy / steps;
  Rect b = pose.mapRect(localBounds);
  // One pixel more each side for antialiasing.
  Rect area{std::floor(b.x) - 1, std::floor(b.y) - 1, 0, 0};
  area.width = std::ceil(b.right()) + 1 - area.x;
  area.height = std::ceil(b.bottom()) + 1 - area.y;
  // A large bitmap shown small is left to Cairo, which samples it about as fast as it copies a raster.
  double sourcePixels = source ? double(source->width()) * source->height() : 0;
  if (area.width * area.height > MAX_RASTER_PIXELS || sourcePixels > MAX_SOURCE_PIXELS) return false;
  std::uint64_t version = source ? source->version() : 0;

  for (double v : {m.a, m.b, m.c, m.d}) put(key, v);
  put(key, fx);
  put(key, fy);
  const Raster* raster = c.find(key, version);
  if (!raster) {
    if (!c.seenBefore(key)) return false;
    raster = &c.add(key, rasterize(draw, pose, area, int(ix), int(iy), version));
  }
  PixelSurface surface(raster->pixels);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, surface.get(), ix + raster->dx, iy + raster->dy);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  return true;
}

}  // namespace rt
