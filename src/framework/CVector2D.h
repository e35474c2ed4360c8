#pragma once
// The frame library's 2D vector (particle velocities, gravity). Its x and y live in one inner
// point, which point() hands out and setPoint() replaces.
#include "framework/VectorOps.h"
#include "runtime/geom.h"

class CVector2D : public VectorOps<CVector2D> {
 public:
  CVector2D() = default;
  CVector2D(double x, double y) : _point{x, y} {}

  double x() const { return _point.x; }
  double y() const { return _point.y; }
  void setX(double v) { _point.x = v; }
  void setY(double v) { _point.y = v; }
  void set(double x, double y) { _point = {x, y}; }
  rt::Point& point() { return _point; }
  const rt::Point& point() const { return _point; }
  void setPoint(const rt::Point& p) { _point = p; }

  CVector2D normalize(double len = 1) const { return clone().normalizeSelf(len); }
  CVector2D& normalizeSelf(double len = 1) { return normalizeInPlace(len); }

 private:
  rt::Point _point;
};
