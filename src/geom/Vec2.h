#pragma once
// The utility library's 2D vector (distances to the finger and the like), with the tests for
// perpendicular, parallel and sharp pairs.
#include <string>

#include "framework/VectorOps.h"
#include "runtime/geom.h"

class Vec2 : public VectorOps<Vec2> {
 public:
  // Tolerance of isVertical and isParallel.
  static constexpr double EPSILON = 0.000001;

  Vec2() = default;
  Vec2(double x, double y) : _x(x), _y(y) {}
  static Vec2 fromPoint(const rt::Point& p) { return Vec2(p.x, p.y); }

  double x() const { return _x; }
  double y() const { return _y; }
  void setX(double v) { _x = v; }
  void setY(double v) { _y = v; }
  void set(double x, double y) { _x = x, _y = y; }

  Vec2& normalize(double len = 1) { return normalizeInPlace(len); }
  Vec2 normal(double len = 1) const { return clone().normalize(len); }

  static bool isVertical(const Vec2& a, const Vec2& b) { return std::abs(dot(a, b)) < EPSILON; }
  static bool isParallel(const Vec2& a, const Vec2& b) { return std::abs(cross(a, b)) < EPSILON; }
  static bool isSharp(const Vec2& a, const Vec2& b) { return dot(a, b) >= 0; }

  // "[x:1, y:2]"
  std::string toString() const;

 private:
  double _x = 0, _y = 0;
};
