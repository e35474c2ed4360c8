/*
 * Records drawing commands into paths, each carrying the fill and stroke in force when it was
 * started. Style calls only store the style and close the open path; the next command reaches
 * current(), which starts a new path with it. Shapes are built from the basic commands, so they
 * all pass through current(), which also drops the cached bounds and takes a new version.
 */
#include "runtime/graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/cairo_path.h"

namespace rt {

// A style change alone leaves the version as it is, since nothing drawn has changed yet. The
// returned reference lasts only until another path is added to paths_.
GraphicsPath& Graphics::current() {
  bounds_.reset();
  version_ = ++lastVersion;
  if (!open_ || paths_.empty()) startPath();
  return paths_.back();
}

void Graphics::startPath() {
  paths_.push_back({fill_, stroke_, {}});
  open_ = true;
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
  // Alpha is clamped, then rounded to a byte: 0.5 gives 127.5, which rounds to 128 (0x80). Any top
  // byte in rgb is masked off.
  auto a = std::uint32_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  beginFill((a << 24) | (rgb & 0xFFFFFF));
}

void Graphics::beginFill(std::uint32_t argb) {
  Fill f;
  f.type = Fill::Type::Solid;
  f.argb = argb;
  setFill(std::move(f));
}

void Graphics::beginLinearFill(std::vector<GradientStop> stops, Point from, Point to) {
  Fill f;
  f.type = Fill::Type::Linear;
  f.stops = std::move(stops);
  f.from = from;
  f.to = to;
  setFill(std::move(f));
}

void Graphics::beginRadialFill(std::vector<GradientStop> stops, Point centre, double radius) {
  Fill f;
  f.type = Fill::Type::Radial;
  f.stops = std::move(stops);
  f.centre = centre;
  f.radius = radius;
  setFill(std::move(f));
}

void Graphics::endFill() { setFill({}); }

// A new fill starts a new path at the next drawing command.
void Graphics::setFill(Fill f) {
  fill_ = std::move(f);
  open_ = false;
}

void Graphics::lineStyle(double width, std::uint32_t argb) {
  stroke_ = {width, argb};
  open_ = false;
}

void Graphics::moveTo(double x, double y) {
  current().commands.push_back({PathCommand::Op::MoveTo, {x, y}, {}, {}});
}
void Graphics::lineTo(double x, double y) {
  current().commands.push_back({PathCommand::Op::LineTo, {x, y}, {}, {}});
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
  current().commands.push_back({PathCommand::Op::QuadTo, {x, y}, {cx, cy}, {}});
}
void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  current().commands.push_back({PathCommand::Op::CubicTo, {x, y}, {c1x, c1y}, {c2x, c2y}});
}
void Graphics::closePath() { current().commands.push_back({PathCommand::Op::Close, {}, {}, {}}); }

void Graphics::drawRect(double x, double y, double w, double h) {
  drawPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Graphics::drawPolygon(const std::vector<Point>& points) {
  if (points.empty()) return;
  moveTo(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x, points[i].y);
  closePath();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
  // Radii are half the ellipse size, limited to half the rectangle so that opposite corners cannot
  // overlap: w = 40 with ew = 100 gives rx = 20.
  double rx = std::min(ew / 2, w / 2), ry = std::min(eh / 2, h / 2);
  if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
  // Quarter ellipses as cubic curves (k: the usual circle constant).
  const double k = 0.5522847498;
  moveTo(x + rx, y);
  lineTo(x + w - rx, y);
  cubicCurveTo(x + w - rx + rx * k, y, x + w, y + ry - ry * k, x + w, y + ry);
  lineTo(x + w, y + h - ry);
  cubicCurveTo(x + w, y + h - ry + ry * k, x + w - rx + rx * k, y + h, x + w - rx, y + h);
  lineTo(x + rx, y + h);
  cubicCurveTo(x + rx - rx * k, y + h, x, y + h - ry + ry * k, x, y + h - ry);
  lineTo(x, y + ry);
  cubicCurveTo(x, y + ry - ry * k, x + rx - rx * k, y, x + rx, y);
  closePath();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
  // With the ellipse as large as the rectangle, the radii are w / 2 and h / 2, and the straight
  // edges shrink to zero length.
  drawRoundRect(x, y, w, h, w, h);
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

Rect Graphics::bounds() const {
  // Computed on first use and kept until current() or clear() resets it; with no paths the result
  // is an empty rectangle.
  if (!bounds_) {
    Rect r;
    for (const auto& p : paths_) r = r.united(cairoPathExtents(p));
    bounds_ = r;
  }
  return *bounds_;
}

bool Graphics::hit(Point pt) const {
  for (const auto& p : paths_)
    if (cairoPathHit(p, pt)) return true;
  return false;
}

}  // namespace rt
