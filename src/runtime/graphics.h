#pragma once
// Vector drawing: filled and stroked paths with solid or gradient fills, recorded as commands.
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/geom.h"

namespace rt {

struct GradientStop {
  double ratio;        // 0 .. 1 along the gradient
  std::uint32_t argb;  // unpremultiplied
};

struct Fill {
  enum class Type { None, Solid, Linear, Radial };
  Type type = Type::None;
  std::uint32_t argb = 0;
  std::vector<GradientStop> stops;
  Point from, to;      // linear: the gradient axis
  Point centre;        // radial: centre and radius
  double radius = 0;
};

struct Stroke {
  double width = 0;  // 0: no stroke
  std::uint32_t argb = 0xFF000000;
};

struct PathCommand {
  enum class Op { MoveTo, LineTo, QuadTo, CubicTo, Close };
  Op op;
  Point p;       // end point
  Point c1, c2;  // control points (QuadTo uses c1)
};

struct GraphicsPath {
  Fill fill;
  Stroke stroke;
  std::vector<PathCommand> commands;
};

class Graphics {
 public:
  void clear() {
    paths_.clear();
    bounds_.reset();
    version_ = ++lastVersion;
  }
  void beginFill(std::uint32_t rgb, double alpha);
  void beginFill(std::uint32_t argb);
  void beginLinearFill(std::vector<GradientStop> stops, Point from, Point to);
  void beginRadialFill(std::vector<GradientStop> stops, Point centre, double radius);
  void endFill();
  void lineStyle(double width, std::uint32_t argb = 0xFF000000);

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y);  // quadratic
  void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void closePath();

  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH);
  void drawCircle(double x, double y, double r);
  void drawEllipse(double x, double y, double w, double h);
  void drawPolygon(const std::vector<Point>& points);

  const std::vector<GraphicsPath>& paths() const { return paths_; }
  // Every change of what is drawn, in any drawing, takes a new number: the same version draws the
  // same.
  std::uint64_t version() const { return version_; }
  bool empty() const { return paths_.empty(); }
  // Bounds of everything drawn, strokes included.
  Rect bounds() const;
  // A point in local space lies in a fill (even-odd per path) or on a stroke.
  bool hit(Point p) const;

 private:
  GraphicsPath& current();
  void setFill(Fill f);
  void startPath();

  std::vector<GraphicsPath> paths_;
  Fill fill_;
  Stroke stroke_;
  bool open_ = false;  // a path was started since the last style change
  mutable std::optional<Rect> bounds_;
  inline static std::uint64_t lastVersion = 0;
  std::uint64_t version_ = ++lastVersion;
};

}  // namespace rt
