// draw and applyFilter. Normal drawing is the renderer's; the overlay blend goes through a layer
// that holds just the drawing, composited by overlayComposite over the pixels it covers.
#include <cmath>

#include "runtime/bitmap_data.h"
#include "runtime/blend.h"
#include "runtime/display_object.h"
#include "runtime/filter.h"
#include "runtime/renderer.h"

namespace rt {
namespace {

// The whole target pixels that drawing under options may change, within the reach given.
Rect drawArea(const BitmapData& target, const DrawOptions& options, const Rect& reach) {
  Rect area = reach.intersected(target.rect());
  if (options.clip) area = area.intersected(*options.clip);
  double l = std::floor(area.x), t = std::floor(area.y);
  return area.isEmpty() ? Rect{} : Rect{l, t, std::ceil(area.right()) - l, std::ceil(area.bottom()) - t};
}

// Draws into a transparent layer covering area, with the normal blend, then overlays the layer.
template <class Paint>
void overlayThroughLayer(BitmapData& target, const DrawOptions& options, const Rect& area, Paint paint) {
  if (area.isEmpty()) return;
  BitmapData layer(int(area.width), int(area.height));
  DrawOptions normal = options;
  normal.blend = BlendMode::Normal;
  normal.matrix = Matrix::translation(-area.x, -area.y) * options.matrix;
  normal.clip.reset();  // the layer is already the clipped area
  paint(layer, normal);
  overlayComposite(layer, layer.rect(), target, {area.x, area.y});
}

bool isWholeTranslation(const Matrix& m) {
  return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) &&
         m.ty == std::floor(m.ty);
}

}  // namespace

void BitmapData::draw(const DisplayObject& source) { draw(source, DrawOptions{}); }
void BitmapData::draw(const BitmapData& source) { draw(source, DrawOptions{}); }

void BitmapData::draw(const DisplayObject& source, const DrawOptions& options) {
  if (options.blend != BlendMode::Overlay) {
    drawDisplayObject(source, *this, options);
    return;
  }
  // A tree's drawing may reach past its content bounds (filters of its children), so the layer
  // spans the whole target; the composite skips what the drawing leaves clear.
  overlayThroughLayer(*this, options, drawArea(*this, options, rect()),
                      [&](BitmapData& layer, const DrawOptions& o) { drawDisplayObject(source, layer, o); });
}

void BitmapData::draw(const BitmapData& source, const DrawOptions& options) {
  if (options.blend != BlendMode::Overlay) {
    drawBitmapData(source, *this, options);
    return;
  }
  Rect area = drawArea(*this, options, options.matrix.mapRect(source.rect()));
  bool recolour = options.color && !options.color->isIdentity();
  if (isWholeTranslation(options.matrix) && !recolour) {
    // Pixel for pixel: no resampling, so no layer either.
    Rect from{area.x - options.matrix.tx, area.y - options.matrix.ty, area.width, area.height};
    overlayComposite(source, from, *this, {area.x, area.y});
    return;
  }
  overlayThroughLayer(*this, options, area,
                      [&](BitmapData& layer, const DrawOptions& o) { drawBitmapData(source, layer, o); });
}

void BitmapData::applyFilter(const BitmapData& source, const Rect& sourceRect, Point destPoint,
                             const BitmapFilter& filter) {
  filter.apply(source, sourceRect, *this, destPoint);
}

}  // namespace rt
