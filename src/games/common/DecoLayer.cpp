/*
 * Stacks placed items and pen strokes in one container and ends by turning them into a single
 * bitmap. open() sets up the container, pen and undo store that the other methods use. A stroke
 * runs from startStroke(), which gives the pen a canvas and a layer, to endStroke(), which
 * filters, shades and trims it and then merges old layers down to the limit. A null _container
 * means closed and a null _stroke means that no stroke is running; flatten() clears both.
 */
#include "games/common/DecoLayer.h"

#include <optional>

#include "runtime/renderer.h"
#include "tools/StrokeLayer.h"

void DecoLayer::open(std::shared_ptr<rt::Container> layer, Surface surface) {
  _container = std::move(layer);
  _surface = std::move(surface);
  std::optional<PaintTool::Brushes> brushes;
  if (!_setup.penBrushes.empty()) brushes = _setup.penBrushes;
  _pen = std::make_unique<PaintTool>(nullptr, _surface.mask, _setup.penType, _setup.penInterval, brushes,
                                     PaintTool::BRUSH_SINGLE);
  _undo = std::make_unique<PaintCache>();
  _canvas = nullptr;
  _stroke = nullptr;
  _turn = 0;
}

// ---- items ----

void DecoLayer::add(const rt::DisplayObjectPtr& item, rt::Point at) {
  if (!_container || !item) return;
  item->setPosition(at.x, at.y);
  _container->addChild(item);
}

void DecoLayer::addTurning(const rt::DisplayObjectPtr& item, rt::Point at) {
  if (!_container || !item) return;
  item->setRotation(_turn);
  // Grows only once an item is accepted, and is not wrapped at 360: with a step of 135 the items
  // take 0, 135, 270 and 405 degrees.
  _turn += _setup.turnStep;
  add(item, at);
}

// ---- the pen ----

bool DecoLayer::choosePen(int color, int size) {
  const auto& colors = _setup.penColors;
  const auto& sizes = _setup.penSizes;
  if (!_pen || color < 0 || color >= int(colors.size()) || size < 0 || size >= int(sizes.size())) return false;
  _pen->setBrushes({PaintTool::makeBrush(colors[std::size_t(color)], sizes[std::size_t(size)])});
  return true;
}

bool DecoLayer::choosePattern(rt::BitmapDataPtr pattern) {
  if (!_pen || !pattern) return false;
  _pen->setPattern(std::move(pattern));
  return true;
}

bool DecoLayer::startStroke() {
  if (!_container) return false;
  auto canvas = std::make_shared<rt::BitmapData>(_setup.width, _setup.height);
  auto stroke = std::make_shared<rt::Bitmap>(canvas);
  _container->addChild(stroke);
  _pen->setCanvas(canvas);
  if (!_pen->start(stroke)) {
    // A layer the pen never painted on would be an invisible step for undo.
    _container->removeChild(stroke.get());
    // The pen goes back to the canvas it had before, as _canvas has not been replaced yet.
    _pen->setCanvas(_canvas);
    return false;
  }
  _canvas = std::move(canvas);
  _stroke = std::move(stroke);
  return true;
}

void DecoLayer::endStroke() {
  if (!_pen) return;
  _pen->end(_setup.strokeFilters);
  if (!_stroke) return;
  // Shading comes before trimming, since the surface's shading is laid out in the full canvas's
  // coordinates, which the trimmed bitmap no longer has.
  shadeStroke();
  // The layer keeps only what the stroke painted, in the same place.
  StrokeLayer::trim(*_stroke);
  _canvas = _stroke->bitmapData();
  _pen->setCanvas(_canvas);
  _stroke = nullptr;
  while (_setup.maxLayers > 0 && _container->numChildren() > _setup.maxLayers) mergeBottomTwo();
}

void DecoLayer::shadeStroke() {
  if (!_setup.strokeRelief && !_surface.shading) return;
  // Only the painted part can change: the relief is an inner one and the shading goes through
  // the stroke's alpha.
  const rt::Rect area = StrokeLayer::paintedArea(*_canvas);
  if (area.isEmpty()) return;
  const int w = int(area.width), h = int(area.height);
  rt::BitmapData stroke(w, h), shade(w, h);
  // The work is done on copies the size of the painted area: one of 30 x 20 at (100, 50) needs two
  // 30 x 20 bitmaps, and the translation below puts their corner back at (100, 50).
  stroke.copyPixels(*_canvas, area, PaintTool::POINT0);
  if (_setup.strokeRelief) _setup.strokeRelief->apply(stroke, stroke.rect(), shade, PaintTool::POINT0);
  if (_surface.shading)
    shade.copyPixels(*_surface.shading, area, PaintTool::POINT0, &stroke, PaintTool::POINT0, true);
  rt::DrawOptions overlay;
  overlay.matrix = rt::Matrix::translation(area.x, area.y);
  overlay.blend = rt::BlendMode::Overlay;
  _canvas->draw(shade, overlay);
}

void DecoLayer::mergeBottomTwo() {
  // The two move into a holder of their own with their transforms and looks, so that the merged
  // layer shows what they showed.
  auto both = std::make_shared<rt::Sprite>();
  both->addChild(_container->getChildAt(0));
  // Index 0 again: the first addChild took the bottom child out of the container, so the next one
  // has moved down to it.
  both->addChild(_container->getChildAt(0));
  auto merged = std::make_shared<rt::Bitmap>(picture(both.get()));
  _container->addChildAt(merged, 0);
  StrokeLayer::trim(*merged);
}

rt::DisplayObjectPtr DecoLayer::topmostItemAt(rt::Point stagePoint) const {
  if (!_container) return nullptr;
  const auto& children = _container->children();
  // From the last child, which is drawn on top, down to the first. Bitmaps are passed over, so an
  // item merged into the bottom layer can no longer be found.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (!std::dynamic_pointer_cast<rt::Bitmap>(*it) && (*it)->getBounds(nullptr).contains(stagePoint.x, stagePoint.y))
      return *it;
  return nullptr;
}

// ---- undo ----

rt::DisplayObjectPtr DecoLayer::undo() { return _undo && _container ? _undo->undo(_container) : nullptr; }

rt::DisplayObjectPtr DecoLayer::redo() { return _undo && _container ? _undo->redo() : nullptr; }

// ---- pictures ----

rt::BitmapDataPtr DecoLayer::picture(const rt::DisplayObject* what) const {
  auto picture = std::make_shared<rt::BitmapData>(_setup.width, _setup.height);
  if (what) picture->draw(*what);
  return picture;
}

rt::BitmapDataPtr DecoLayer::flatten() {
  rt::BitmapDataPtr flat = picture(_container.get());
  if (!_container) return flat;
  if (rt::Container* parent = _container->parent()) {
    auto shown = std::make_shared<rt::Bitmap>(flat);
    shown->setMatrix(_container->matrix());
    // The index is read before the layer is removed, so that the bitmap takes the same depth among
    // its siblings.
    const int at = parent->getChildIndex(_container.get());
    parent->removeChild(_container.get());
    parent->addChildAt(shown, at);
  }
  // Nothing of the layer can be moved, added to or undone any more: let its pieces go.
  _container = nullptr;
  _canvas = nullptr;
  _stroke = nullptr;
  if (_undo) _undo->clear();
  if (_pen) _pen->setCanvas(nullptr);
  return flat;
}
