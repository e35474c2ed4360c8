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
// Larger drawings are mostly flat fills that Cairo paints about as fast as it copies.
constexpr double MAX_RASTER_PIXELS = 512 * 512;
constexpr std::size_t MAX_CACHED_PIXELS = 8u << 20;  // 32 MB of rasters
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
                 int ix, int iy, std::span<const std::uint32_t> source) {
  Raster r{BitmapData(int(area.width), int(area.height)), int(area.x) - ix, int(area.y) - iy,
           {source.begin(), source.end()}};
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

const Raster* RenderCache::find(const std::string& key, std::span<const std::uint32_t> source) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  const Raster& r = it->second.raster;
  if (!std::equal(source.begin(), source.end(), r.source.begin(), r.source.end())) {
    drop(it);
    return nullptr;
  }
  order_.splice(order_.begin(), order_, it->second.place);  // most recently used first
  return &r;
}

bool RenderCache::seenBefore(const std::string& key) {
  if (seen_.erase(key)) return true;
  if (seen_.size() >= MAX_SEEN_ONCE) seen_.clear();
  seen_.insert(key);
  return false;
}

const Raster& RenderCache::add(const std::string& key, Raster raster) {
  pixels_ += raster.size();
  while (pixels_ > MAX_CACHED_PIXELS && !order_.empty()) drop(entries_.find(order_.back()));
  order_.push_front(key);
  auto [it, _] = entries_.emplace(key, Entry{std::move(raster), order_.begin()});
  return it->second.raster;
}

void RenderCache::drop(std::unordered_map<std::string, Entry>::iterator it) {
  pixels_ -= it->second.raster.size();
  order_.erase(it->second.place);
  entries_.erase(it);
}

bool paintCached(cairo_t* cr, RenderCache& c, std::string key, const Rect& localBounds, const Matrix& m,
                 double alpha, const std::function<void(cairo_t*)>& draw, std::span<const std::uint32_t> pixels) {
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
  // A large source shown small would cost a large copy and comparison every frame.
  if (area.width * area.height > MAX_RASTER_PIXELS || double(pixels.size()) > MAX_RASTER_PIXELS) return false;

  for (double v : {m.a, m.b, m.c, m.d}) put(key, v);
  put(key, fx);
  put(key, fy);
  const Raster* raster = c.find(key, pixels);
  if (!raster) {
    if (!c.seenBefore(key)) return false;
    raster = &c.add(key, rasterize(draw, pose, area, int(ix), int(iy), pixels));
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
