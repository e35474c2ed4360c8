#include "runtime/renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/filter.h"
#include "runtime/render_blit.h"
#include "runtime/render_cache.h"
#include "runtime/render_paint.h"
#include "runtime/shape.h"
#include "runtime/text_field.h"

namespace rt {
namespace {

// A mask whose drawing leads back to what it masks would never end; past this depth of masks
// inside masks nothing more is drawn.
constexpr int MAX_MASK_DEPTH = 8;

// What everything drawn into one surface shares.
struct Target {
  Rect cull;                 // device pixels that can change; what lies outside is skipped
  bool smoothing;            // false: no bitmap is smoothed, whatever it asks for
  const BitmapData* pixels;  // the bitmap drawn into, which a source must not alias
  int maskDepth = 0;
  // The surface of pixels, which a direct blit may write while no group is pushed; Cairo's clip
  // is then the cull rectangle, since clips are only narrowed around groups.
  cairo_surface_t* surface = nullptr;
  // Rasters of earlier frames may stand in for drawing: on the screen only, since a raster is
  // placed on a quarter-pixel grid, and pictures the app draws into must not depend on history.
  RenderCache* cache = nullptr;
};

// How an object's drawing meets the target: the object's own look, or a draw call's options.
struct Look {
  double alpha = 1;
  BlendMode blend = BlendMode::Normal;
  const DisplayObject* mask = nullptr;
  Matrix maskMatrix;  // the mask's space to device pixels
  const std::vector<std::shared_ptr<BitmapFilter>>* filters = nullptr;
  const ColorTransform* color = nullptr;

  bool hasFilters() const { return filters && !filters->empty(); }
};

// Cairo refuses singular matrices by putting the whole context into an error state, and a
// collapsed object shows nothing anyway.
bool drawable(const Matrix& m) {
  double det = m.determinant();
  return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

void setMatrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_set_matrix(cr, &cm);
}

// The whole pixels a rectangle touches.
Rect pixelBounds(const Rect& r) {
  double l = std::floor(r.x), t = std::floor(r.y);
  return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

Rect grown(const Rect& r, double by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// True when obj's content is a single paint, so that its alpha can go into its colours instead
// of fading a separately drawn group.
bool paintsOnce(const DisplayObject& obj) {
  if (auto* shape = dynamic_cast<const Shape*>(&obj)) return paintsOnce(shape->graphics());
  if (auto* c = obj.asContainer()) {
    if (c->numChildren() > 0) return false;
    auto* sprite = dynamic_cast<const Sprite*>(c);
    return !sprite || paintsOnce(sprite->graphics());
  }
  return true;  // a bitmap, a text
}

// The one child of a container that holds nothing else, when that child can take the container's
// alpha into its own single paint (a particle: a sprite holding one bitmap).
const DisplayObject* soleChild(const DisplayObject& obj) {
  auto* c = obj.asContainer();
  if (!c || c->numChildren() != 1) return nullptr;
  if (auto* s = dynamic_cast<const Sprite*>(c); s && !s->graphics().empty()) return nullptr;
  const DisplayObject& kid = *c->children()[0];
  bool plain = kid.blendMode() == BlendMode::Normal && !kid.mask() && kid.filters().empty();
  if (!kid.visible() || kid.isMask() || !plain || !paintsOnce(kid)) return nullptr;
  return &kid;
}

void drawObject(cairo_t* cr, const DisplayObject& obj, const Matrix& parentToDevice, Target& t);

void paintDrawing(cairo_t* cr, const Graphics& g, const Matrix& m, double alpha, RenderCache* cache) {
  if (cache && paintCached(cr, *cache, graphicsKey(g), g.bounds(), m, alpha, [&](cairo_t* c) { paintGraphics(c, g, 1); }))
    return;
  setMatrix(cr, m);
  paintGraphics(cr, g, alpha);
}

// A bitmap drawn into itself comes here as a copy: Cairo must not read what it is writing.
void paintBitmapObject(cairo_t* cr, const BitmapDataPtr& data, const Matrix& m, double alpha, bool smooth,
                       RenderCache* cache) {
  // Sampling a scaled or turned bitmap is slow; copying a raster of it at a whole-pixel
  // offset is not. A bitmap that only moves is copied as it is.
  bool moved = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1;
  if (cache && !moved) {
    std::string key = "b";
    const BitmapData* source = data.get();
    key.append(reinterpret_cast<const char*>(&source), sizeof source);
    key += char(smooth);
    auto draw = [&](cairo_t* c) { paintBitmap(c, *data, 1, smooth); };
    if (paintCached(cr, *cache, std::move(key), data->rect(), m, alpha, draw, data.get())) return;
  }
  setMatrix(cr, m);
  paintBitmap(cr, *data, alpha, smooth);
}

void paintTextField(cairo_t* cr, const TextField& text, const Matrix& m, double alpha, RenderCache* cache) {
  if (cache && paintCached(cr, *cache, textKey(text), text.contentBounds(), m, alpha, [&](cairo_t* c) { paintText(c, text, 1); }))
    return;
  setMatrix(cr, m);
  paintText(cr, text, alpha);
}

// obj's content and children under m (obj's space to device pixels), ignoring obj's own look.
// alpha is below 1 only for objects that paint once.
void drawBody(cairo_t* cr, const DisplayObject& obj, const Matrix& m, double alpha, Target& t) {
  if (auto* c = obj.asContainer()) {
    if (auto* sprite = dynamic_cast<const Sprite*>(c); sprite && !sprite->graphics().empty())
      paintDrawing(cr, sprite->graphics(), m, alpha, t.cache);
    for (const auto& child : c->children()) drawObject(cr, *child, m, t);
  } else if (auto* shape = dynamic_cast<const Shape*>(&obj)) {
    paintDrawing(cr, shape->graphics(), m, alpha, t.cache);
  } else if (auto* bitmap = dynamic_cast<const Bitmap*>(&obj)) {
    const BitmapDataPtr& data = bitmap->bitmapData();
    if (!data) return;
    bool smooth = t.smoothing && bitmap->smoothing();
    if (canBlitUpright(cr, t.surface, *data, m, smooth)) {
      blitUpright(t.surface, t.cull, data.get() == t.pixels ? *data->clone() : *data, m, alpha);
      return;
    }
    paintBitmapObject(cr, data.get() == t.pixels ? data->clone() : data, m, alpha, smooth, t.cache);
  } else if (auto* text = dynamic_cast<const TextField*>(&obj)) {
    paintTextField(cr, *text, m, alpha, t.cache);
  }
}

// Puts a drawn result (a pattern in device pixels) onto the surface with the look's alpha,
// blend and mask.
void composite(cairo_t* cr, cairo_pattern_t* drawn, const Look& look, Target& t) {
  cairo_pattern_t* maskPattern = nullptr;
  if (look.mask) {
    cairo_push_group(cr);
    if (t.maskDepth < MAX_MASK_DEPTH) {
      ++t.maskDepth;
      // Only what the mask draws counts, not its own alpha or visibility.
      drawBody(cr, *look.mask, look.maskMatrix, 1, t);
      --t.maskDepth;
    }
    if (look.alpha < 1) {
      // Fading the mask fades what shows through it.
      cairo_identity_matrix(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
      cairo_set_source_rgba(cr, 0, 0, 0, look.alpha);
      cairo_paint(cr);
    }
    maskPattern = cairo_pop_group(cr);
  }
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, look.blend == BlendMode::Overlay ? CAIRO_OPERATOR_OVERLAY : CAIRO_OPERATOR_OVER);
  cairo_set_source(cr, drawn);
  if (maskPattern) {
    cairo_mask(cr, maskPattern);
    cairo_pattern_destroy(maskPattern);
  } else {
    cairo_paint_with_alpha(cr, look.alpha);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

void applyColorTransform(BitmapData& bmp, const ColorTransform& ct) {
  auto channel = [](std::uint32_t v, double mult, double offset) {
    return std::uint32_t(std::clamp(std::lround(v * mult + offset), 0L, 255L));
  };
  std::uint32_t* p = bmp.pixels();
  for (std::size_t i = 0, n = std::size_t(bmp.width()) * bmp.height(); i < n; ++i) {
    std::uint32_t u = BitmapData::unpremultiply(p[i]);
    std::uint32_t a = channel(u >> 24, ct.alphaMultiplier, ct.alphaOffset);
    std::uint32_t r = channel((u >> 16) & 255, ct.redMultiplier, ct.redOffset);
    std::uint32_t g = channel((u >> 8) & 255, ct.greenMultiplier, ct.greenOffset);
    std::uint32_t b = channel(u & 255, ct.blueMultiplier, ct.blueOffset);
    p[i] = BitmapData::premultiply(a << 24 | r << 16 | g << 8 | b);
  }
}

// Draws obj alone into a bitmap of the device area it (and what its filters add) covers, runs
// the filters and the colour transform over that bitmap, then composites it.
void drawOffscreen(cairo_t* cr, const DisplayObject& obj, const Matrix& m, const Look& look,
                   const Rect& bounds, Target& t) {
  std::vector<Rect> areas{pixelBounds(bounds)};
  if (look.hasFilters())
    for (const auto& f : *look.filters) areas.push_back(pixelBounds(f->outset(areas.back())));
  const Rect& full = areas.back();
  // Only what can reach the visible part is made: the cull area grown by what the filters add.
  double reach = std::max({areas[0].x - full.x, areas[0].y - full.y, full.right() - areas[0].right(),
                           full.bottom() - areas[0].bottom()});
  Rect area = pixelBounds(full.intersected(grown(t.cull, reach)));
  if (area.isEmpty()) return;

  BitmapData off(int(area.width), int(area.height));
  {
    PixelSurface surface(off);
    cairo_t* oc = cairo_create(surface.get());
    Target sub{off.rect(), t.smoothing, &off, t.maskDepth};
    drawBody(oc, obj, Matrix::translation(-area.x, -area.y) * m, 1, sub);
    cairo_destroy(oc);
  }
  if (look.hasFilters()) {
    for (std::size_t i = 0; i < look.filters->size(); ++i) {
      Rect src = areas[i].intersected(area);
      src.x -= area.x;
      src.y -= area.y;
      (*look.filters)[i]->apply(off, src, off, {src.x, src.y});
    }
  }
  if (look.color) applyColorTransform(off, *look.color);

  PixelSurface surface(off);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
  cairo_matrix_t place;
  cairo_matrix_init_translate(&place, -area.x, -area.y);
  cairo_pattern_set_matrix(pattern, &place);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);  // whole-pixel placement: copy exactly
  composite(cr, pattern, look, t);
  cairo_pattern_destroy(pattern);
}

Look lookOf(const DisplayObject& obj, const Matrix& m);
void drawWithLook(cairo_t* cr, const DisplayObject& obj, const Matrix& m, const Look& look, Target& t);
Rect lookReach(const DisplayObject& obj, const Matrix& m, const Look& look);

// The device pixels obj's content and children may touch under m, ignoring obj's own look.
// Unlike contentBounds this counts what only drawing knows: the reach of filters below.
Rect bodyReach(const DisplayObject& obj, const Matrix& m) {
  auto* c = obj.asContainer();
  if (!c) return grown(m.mapRect(obj.contentBounds()), 1);  // antialiasing may touch one more
  Rect r;
  if (auto* sprite = dynamic_cast<const Sprite*>(c)) r = grown(m.mapRect(sprite->graphics().bounds()), 1);
  for (const auto& child : c->children()) {
    if (!child->visible() || child->isMask() || child->alpha() <= 0) continue;
    Matrix cm = m * child->matrix();
    if (drawable(cm)) r = r.united(lookReach(*child, cm, lookOf(*child, cm)));
  }
  return r;
}

// A body's reach r grown by the look's filters and cut by its mask.
Rect reachWithLook(Rect r, const Look& look) {
  if (look.hasFilters())
    for (const auto& f : *look.filters) r = f->outset(r);
  if (look.mask) {
    static int maskDepth = 0;  // as when drawing: a mask that leads back to itself stops here
    if (maskDepth < MAX_MASK_DEPTH) {
      ++maskDepth;
      r = r.intersected(bodyReach(*look.mask, look.maskMatrix));
      --maskDepth;
    }
  }
  return r;
}

Rect lookReach(const DisplayObject& obj, const Matrix& m, const Look& look) {
  return reachWithLook(bodyReach(obj, m), look);
}

// The device scale of an object shown at shown with a scale of its own of own, once that has
// grown to largest; 0 where unknown. Kept to a grid of 1/1024, so that it equals the device
// scale when the object does reach largest, and the raster is then copied as it is.
double largestScaleOf(double shown, double own, double largest) {
  if (largest <= 0 || own <= 0) return 0;
  return std::round(shown / own * largest * 1024) / 1024;
}

// obj (DisplayObject::rasterized) drawn from its raster under an upright m; false, having drawn
// nothing, where the raster cannot stand in (turned, filtered or recoloured).
bool drawFromRaster(cairo_t* cr, const DisplayObject& obj, const Matrix& m, const Look& look, Target& t) {
  if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0 || look.hasFilters() || look.color) return false;
  RenderCache::ObjectRaster& r = t.cache->objectRaster(obj);
  bool changed = r.content.contentChanged(obj);
  if (changed || m.a > r.scaleX || m.d > r.scaleY) {
    // At the largest scale shown so far, or that obj will take, so that shrinking never needs a
    // new one.
    r.scaleX = std::max({r.scaleX, m.a, largestScaleOf(m.a, obj.scaleX(), obj.largestScale())});
    r.scaleY = std::max({r.scaleY, m.d, largestScaleOf(m.d, obj.scaleY(), obj.largestScale())});
    Matrix scaled{r.scaleX, 0, 0, r.scaleY, 0, 0};
    r.area = pixelBounds(bodyReach(obj, scaled));
    if (r.area.isEmpty()) return true;
    BitmapData pixels(int(r.area.width), int(r.area.height));
    {
      PixelSurface surface(pixels);
      cairo_t* rc = cairo_create(surface.get());
      Target sub{pixels.rect(), t.smoothing, &pixels, t.maskDepth};
      drawBody(rc, obj, Matrix::translation(-r.area.x, -r.area.y) * scaled, 1, sub);
      cairo_destroy(rc);
    }
    t.cache->setObjectPixels(r, std::move(pixels));
  }
  if (r.area.isEmpty()) return true;
  // From the raster's pixels to the device: back to obj's space, then as shown.
  Matrix place = m * Matrix{1 / r.scaleX, 0, 0, 1 / r.scaleY, 0, 0} * Matrix::translation(r.area.x, r.area.y);
  // At the raster's own scale it is copied on whole pixels, as large drawings are.
  bool exact = m.a == r.scaleX && m.d == r.scaleY;
  if (exact) place = Matrix::translation(std::round(place.tx), std::round(place.ty));
  Rect shown = place.mapRect(r.pixels.rect()).intersected(t.cull);
  if (shown.isEmpty()) return true;
  PixelSurface surface(r.pixels);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
  Matrix inverse = place.inverted();
  cairo_matrix_t pm{inverse.a, inverse.b, inverse.c, inverse.d, inverse.tx, inverse.ty};
  cairo_pattern_set_matrix(pattern, &pm);
  // Shrunk: each pixel averages what it covers, as the art drawn at that size would.
  cairo_pattern_set_filter(pattern, exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  shown = pixelBounds(shown);
  cairo_rectangle(cr, shown.x, shown.y, shown.width, shown.height);
  cairo_clip(cr);
  composite(cr, pattern, look, t);
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
  return true;
}

void drawWithLook(cairo_t* cr, const DisplayObject& obj, const Matrix& m, const Look& look, Target& t) {
  if (look.mask && !drawable(look.maskMatrix)) return;
  if (obj.rasterized() && t.cache && drawFromRaster(cr, obj, m, look, t)) return;
  bool plain = look.blend == BlendMode::Normal && !look.mask && !look.hasFilters() && !look.color;
  bool container = obj.asContainer() != nullptr;
  if (plain && container && look.alpha >= 1) {
    // Its children are culled one by one; a walk for the bounds of the whole would cost more.
    drawBody(cr, obj, m, 1, t);
    return;
  }
  if (const DisplayObject* kid = plain ? soleChild(obj) : nullptr) {
    // The child takes the alpha and culls itself: the container's own bounds would be a second
    // walk over the same child.
    Matrix km = m * kid->matrix();
    if (!drawable(km)) return;
    Look kidLook = lookOf(*kid, km);
    kidLook.alpha *= look.alpha;
    drawWithLook(cr, *kid, km, kidLook, t);
    return;
  }
  Rect bounds = bodyReach(obj, m);
  Rect visible = reachWithLook(bounds, look).intersected(t.cull);
  if (visible.isEmpty()) return;
  if (look.hasFilters() || look.color) {
    drawOffscreen(cr, obj, m, look, bounds, t);
    return;
  }
  if (plain && (look.alpha >= 1 || paintsOnce(obj))) {
    drawBody(cr, obj, m, look.alpha, t);
    return;
  }
  // A group is as large as the clip: keep it to what can show.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  visible = pixelBounds(visible);
  cairo_rectangle(cr, visible.x, visible.y, visible.width, visible.height);
  cairo_clip(cr);
  cairo_push_group(cr);
  drawBody(cr, obj, m, 1, t);
  cairo_pattern_t* drawn = cairo_pop_group(cr);
  composite(cr, drawn, look, t);
  cairo_pattern_destroy(drawn);
  cairo_restore(cr);
}

Look lookOf(const DisplayObject& obj, const Matrix& m) {
  Look look;
  look.alpha = std::min(obj.alpha(), 1.0);
  look.blend = obj.blendMode();
  look.filters = &obj.filters();
  if (const auto& mask = obj.mask()) {
    // The mask sits where it is shown; relate it to obj through their common display space.
    Matrix objToRoot = obj.concatenatedMatrix();
    Matrix maskMatrix = m * objToRoot.inverted() * mask->concatenatedMatrix();
    // A mask that cannot be placed (a collapsed one) shows nothing through it.
    look.mask = mask.get();
    look.maskMatrix = drawable(objToRoot) ? maskMatrix : Matrix{0, 0, 0, 0, 0, 0};
  }
  return look;
}

void drawObject(cairo_t* cr, const DisplayObject& obj, const Matrix& parentToDevice, Target& t) {
  if (!obj.visible() || obj.isMask() || obj.alpha() <= 0) return;
  Matrix m = parentToDevice * obj.matrix();
  if (drawable(m)) drawWithLook(cr, obj, m, lookOf(obj, m), t);
}

// A Cairo context on a bitmap, clipped as asked.
class Canvas {
 public:
  Canvas(BitmapData& target, const std::optional<Rect>& clip, bool smoothing)
      : surface_(target), cr_(cairo_create(surface_.get())),
        target_{target.rect(), smoothing, &target} {
    target.markChanged();
    target_.surface = surface_.get();
    if (clip) {
      cairo_rectangle(cr_, clip->x, clip->y, clip->width, clip->height);
      cairo_clip(cr_);
      target_.cull = target_.cull.intersected(*clip);
    }
  }
  ~Canvas() { cairo_destroy(cr_); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  Target& target() { return target_; }

 private:
  PixelSurface surface_;
  cairo_t* cr_;
  Target target_;
};

}  // namespace

void drawDisplayObject(const DisplayObject& obj, BitmapData& target, const DrawOptions& options) {
  if (!drawable(options.matrix)) return;
  Canvas canvas(target, options.clip, options.smoothing);
  if (canvas.target().cull.isEmpty()) return;
  Look look;
  look.blend = options.blend;
  if (options.color && !options.color->isIdentity()) look.color = &*options.color;
  drawWithLook(canvas.cr(), obj, options.matrix, look, canvas.target());
}

void drawBitmapData(const BitmapData& source, BitmapData& target, const DrawOptions& options) {
  if (!drawable(options.matrix)) return;
  Canvas canvas(target, options.clip, options.smoothing);
  if (options.matrix.mapRect(source.rect()).intersected(canvas.target().cull).isEmpty()) return;
  // A copy when the colours change, or when source and target are one bitmap.
  BitmapDataPtr copy;
  if (&source == &target || (options.color && !options.color->isIdentity())) {
    copy = source.clone();
    if (options.color) applyColorTransform(*copy, *options.color);
  }
  cairo_t* cr = canvas.cr();
  setMatrix(cr, options.matrix);
  if (options.blend == BlendMode::Overlay) cairo_set_operator(cr, CAIRO_OPERATOR_OVERLAY);
  paintBitmap(cr, copy ? *copy : source, 1, options.smoothing);
}

void renderStage(const Stage& stage, BitmapData& frame, std::uint32_t background) {
  frame.fillRect(frame.rect(), background);
  Canvas canvas(frame, std::nullopt, true);
  canvas.target().cache = &stage.renderCache();
  stage.renderCache().nextFrame();
  drawObject(canvas.cr(), stage, Matrix{}, canvas.target());
}

}  // namespace rt
