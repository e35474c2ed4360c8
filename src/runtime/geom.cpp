/*
 * Builds and inverts affine matrices and maps rectangles through them; angles are in degrees, and
 * positive ones turn clockwise on screen because y grows downwards.
 */
#include "runtime/geom.h"

#include <numbers>

namespace rt {

Matrix Matrix::rotationDegrees(double deg) {
  double r = deg * std::numbers::pi / 180.0;
  double cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Matrix Matrix::compose(double x, double y, double sx, double sy, double rotationDeg) {
  Matrix m = rotationDeg == 0 ? Matrix{} : rotationDegrees(rotationDeg);
  m.a *= sx;
  m.b *= sx;
  m.c *= sy;
  m.d *= sy;
  m.tx = x;
  m.ty = y;
  return m;
}

Matrix Matrix::inverted() const {
  double det = determinant();
  // A scale of 0 has no inverse; this result sends every point to (-tx, -ty) instead of dividing
  // by zero.
  if (det == 0) return {0, 0, 0, 0, -tx, -ty};
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect Matrix::mapRect(const Rect& r) const {
  Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                apply({r.right(), r.bottom()})};
  double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
  // A 100 x 50 rectangle at the origin turned by 90 degrees gives {-50, 0, 50, 100}.
  for (const auto& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    bb = std::max(bb, q.y);
  }
  return {l, t, rr - l, bb - t};
}

}  // namespace rt
