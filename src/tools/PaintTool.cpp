#include "tools/PaintTool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/clock.h"
#include "runtime/shape.h"
#include "tools/StrokeLayer.h"

namespace {

double lengthOf(rt::Point v) { return std::hypot(v.x, v.y); }

rt::Point scaledTo(rt::Point v, double length) {
  double l = lengthOf(v);
  if (l == 0) return {};
  return {v.x * length / l, v.y * length / l};
}

}  // namespace

PaintTool::PaintTool(rt::BitmapDataPtr canvas, rt::BitmapDataPtr mask, const std::string& type,
                     double interval, std::optional<Brushes> brushes, const std::string& brushType,
                     rt::BitmapDataPtr pattern) {
  init(std::move(canvas), std::move(mask), type, interval, std::move(brushes), brushType, std::move(pattern));
}

PaintTool::~PaintTool() { finish(); }

void PaintTool::init(rt::BitmapDataPtr canvas, rt::BitmapDataPtr mask, const std::string& type,
                     double interval, std::optional<Brushes> brushes, const std::string& brushType,
                     rt::BitmapDataPtr pattern) {
  _canvas = std::move(canvas);
  _mask = std::move(mask);
  _type = type;
  _interval = interval;
  _brushes = brushes ? std::move(*brushes) : Brushes{makeBrush(0xFF888888u, 12)};
  _brushType = brushType;
  _pattern = std::move(pattern);
  _brushID = 0;
  _painting = false;
}

rt::BitmapDataPtr PaintTool::makeBrush(std::uint32_t color, double size) {
  // Sizes beyond what a bitmap may hold (or not a number) make an empty brush, never a wild one.
  double side = std::isfinite(size) ? std::clamp(std::trunc(size), 0.0, double(rt::BitmapData::kMaxSide)) : 0;
  auto brush = std::make_shared<rt::BitmapData>(int(side), int(side), true, 0x00000000u);
  if (side == 0) return brush;
  rt::Shape disc;
  disc.graphics().beginFill(0xFF000000u | (color & 0x00FFFFFFu));
  disc.graphics().drawCircle(size / 2, size / 2, size / 2);
  disc.graphics().endFill();
  brush->draw(disc);
  return brush;
}

void PaintTool::setBrushes(Brushes brushes) {
  _brushes = std::move(brushes);
  _brushID = 0;
}

void PaintTool::setBrushType(const std::string& brushType) {
  _brushType = brushType;
  _brushID = 0;
}

rt::BitmapDataPtr PaintTool::updateBrush() {
  if (_brushes.empty()) return nullptr;
  int count = int(_brushes.size());
  if (_brushType == BRUSH_ROTATION) {
    if (_brushID >= count) _brushID = 0;  // the list may have been shortened through init
    rt::BitmapDataPtr brush = _brushes[std::size_t(_brushID)];
    if (++_brushID >= count) _brushID = 0;
    return brush;
  }
  if (_brushType == BRUSH_RANDOM)
    return _brushes[std::size_t(std::min(int(std::floor(rt::random() * count)), count - 1))];
  return _brushes.front();  // BRUSH_SINGLE, and any name the tool does not know
}

bool PaintTool::start(const std::shared_ptr<rt::DisplayObject>& display) {
  finish();
  if (!_canvas || _brushes.empty() || !display) return false;
  rt::Point at{display->mouseX(), display->mouseY()};
  bool spaced = _interval > 0;  // false for NaN too
  if (_type == INTERMITTENT) {
    stamp(at.x, at.y);
    if (!spaced) return false;
  } else if (_type == CONTINUOUS) {
    if (!spaced) return false;
  } else if (_type == PATTERN) {
    // Without a pattern the recompose would only wipe the canvas.
    if (!spaced || !_pattern) return false;
    _patternCanvas = _canvas->clone();
  } else {
    return false;
  }
  _display = display;
  _listener = display->addEventListener(rt::events::ENTER_FRAME, [this](rt::Event&) { hUpdate(); });
  _prevPos = _prevPos2 = at;
  draw(at.x, at.y);
  _painting = true;
  return true;
}

void PaintTool::hUpdate() {
  if (!_display->parent()) {
    finish();  // taken out of the tree: the stroke ends without drawing this frame
    return;
  }
  draw(_display->mouseX(), _display->mouseY());
}

void PaintTool::draw(double x, double y) {
  // Each loop below steps by the interval: without a positive one it would never end.
  if (!_canvas || !(_interval > 0) || !std::isfinite(x) || !std::isfinite(y)) return;
  if (_type == CONTINUOUS)
    drawContinuous({x, y});
  else if (_type == INTERMITTENT)
    drawIntermittent({x, y});
  else if (_type == PATTERN)
    drawPattern({x, y});
}

void PaintTool::drawContinuous(rt::Point e) {
  rt::Point a = _prevPos;
  rt::Point d{e.x - a.x, e.y - a.y};
  double length = lengthOf(d);
  rt::Point v = scaledTo({a.x - _prevPos2.x, a.y - _prevPos2.y}, length * 0.2);
  rt::Point c{a.x + d.x * 0.5 + v.x, a.y + d.y * 0.5 + v.y};
  double step = length > 0 ? _interval / length : std::numeric_limits<double>::infinity();
  rt::BitmapDataPtr brush;
  for (double t = 0; t <= 1; t += step) {
    double u = 1 - t;
    brush = updateBrush();
    stampOn(*_canvas, brush, {u * u * a.x + 2 * u * t * c.x + t * t * e.x, u * u * a.y + 2 * u * t * c.y + t * t * e.y});
  }
  stampOn(*_canvas, brush, e);  // the curve's end exactly, with the last brush again
  _prevPos2 = a;
  _prevPos = e;
}

void PaintTool::drawIntermittent(rt::Point e) {
  rt::Point d{e.x - _prevPos.x, e.y - _prevPos.y};
  double length = lengthOf(d);
  rt::Point u = scaledTo(d, _interval);
  // What is left short of one interval carries over: the position stays at the last stamp.
  for (double k = _interval; k <= length; k += _interval) {
    rt::BitmapDataPtr brush = updateBrush();
    _prevPos = {_prevPos.x + u.x, _prevPos.y + u.y};
    stampOn(*_canvas, brush, _prevPos);
  }
}

void PaintTool::drawPattern(rt::Point e) {
  if (!_patternCanvas) return;  // no pattern stroke has been started
  rt::Point d{e.x - _prevPos.x, e.y - _prevPos.y};
  int n = int(std::min(std::floor(lengthOf(d) / _interval), double(std::numeric_limits<int>::max() - 1))) + 1;
  // From E back towards A, one step short of A, which the previous draw covered.
  for (int i = 0; i < n; ++i) {
    double back = double(i) / n;
    stampOn(*_patternCanvas, updateBrush(), {e.x - d.x * back, e.y - d.y * back});
  }
  _canvas->fillRect(_canvas->rect(), 0x00000000u);
  if (_pattern) {
    // Over a cleared canvas, source-over is a plain copy, which is the faster loop; an opaque
    // canvas is black after clearing and so needs the real composite.
    _canvas->copyPixels(*_pattern, _pattern->rect(), POINT0, _patternCanvas.get(), POINT0,
                        !_canvas->transparent());
  }
  _prevPos = e;
}

void PaintTool::stamp(double x, double y) {
  if (!_canvas || !std::isfinite(x) || !std::isfinite(y)) return;
  stampOn(*_canvas, updateBrush(), {x, y});
}

void PaintTool::stampOn(rt::BitmapData& target, const rt::BitmapDataPtr& brush, rt::Point c) const {
  if (!brush) return;
  double w = brush->width(), h = brush->height();
  rt::Point p{c.x - w * 0.5, c.y - h * 0.5};
  // A stamp wholly off the target costs nothing (and keeps far coordinates out of the rounding).
  if (p.x >= target.width() || p.y >= target.height() || p.x + w <= 0 || p.y + h <= 0) return;
  target.copyPixels(*brush, brush->rect(), p, _mask.get(), p, true);
}

void PaintTool::end(const Filters& filters) {
  if (!_painting) return;
  if (_canvas && !filters.empty()) applyFilters(filters);
  finish();
}

void PaintTool::applyFilters(const Filters& filters) {
  // A filter paints no further than its outset from what is painted, and a stroke covers a
  // small part of its layer: filtering only that part gives the same pixels for far less work.
  rt::Rect area = StrokeLayer::paintedArea(*_canvas);
  if (area.isEmpty()) return;
  for (const auto& f : filters)
    if (f) area = f->outset(area);
  area = area.intersected(_canvas->rect());
  // Whole pixels, so that the filtered part goes back exactly where it came from.
  rt::Point at{std::floor(area.x), std::floor(area.y)};
  int w = int(std::ceil(area.right()) - at.x), h = int(std::ceil(area.bottom()) - at.y);
  rt::BitmapData filtered(w, h);
  filtered.copyPixels(*_canvas, {at.x, at.y, double(w), double(h)}, POINT0);
  for (const auto& f : filters)
    if (f) f->apply(filtered, filtered.rect(), filtered, POINT0);
  _canvas->copyPixels(filtered, filtered.rect(), at, nullptr, POINT0, true);
}

void PaintTool::finish() {
  _patternCanvas.reset();
  if (_listener) _display->removeEventListener(*_listener);
  _listener.reset();
  _display.reset();
  _painting = false;
}
