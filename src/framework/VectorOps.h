#pragma once
// The operations both 2D vector classes offer, written once. V provides a constructor (x, y),
// x(), y() and set(x, y); angles are radians. "Self" operations change the vector and return it,
// the others return a new vector and leave the operands alone.
#include <cmath>

template <class V>
class VectorOps {
 public:
  static double distance(const V& a, const V& b) { return a.sub(b).length(); }
  static double distanceSQ(const V& a, const V& b) { return a.sub(b).lengthSQ(); }
  // b + (a - b) t: t = 1 gives a, t = 0 gives b.
  static V interpolate(const V& a, const V& b, double t) { return b.add(a.sub(b).mul(t)); }
  static double cross(const V& a, const V& b) { return a.x() * b.y() - b.x() * a.y(); }
  static double dot(const V& a, const V& b) { return a.x() * b.x() + a.y() * b.y(); }

  double length() const { return std::sqrt(lengthSQ()); }
  double lengthSQ() const { return self().x() * self().x() + self().y() * self().y(); }

  V clone() const { return V(self().x(), self().y()); }
  V rotate(double angle) const { return clone().rotateSelf(angle); }
  V& rotateSelf(double angle) {
    const double c = std::cos(angle), s = std::sin(angle), x = self().x(), y = self().y();
    return set(x * c - y * s, x * s + y * c);
  }

  V add(const V& v) const { return clone().addSelf(v); }
  V addXY(double dx, double dy) const { return clone().addSelfXY(dx, dy); }
  V sub(const V& v) const { return clone().subSelf(v); }
  V subXY(double dx, double dy) const { return clone().subSelfXY(dx, dy); }
  V mul(double k) const { return clone().mulSelf(k); }
  V div(double k) const { return clone().divSelf(k); }

  V& addSelf(const V& v) { return addSelfXY(v.x(), v.y()); }
  V& addSelfXY(double dx, double dy) { return set(self().x() + dx, self().y() + dy); }
  V& subSelf(const V& v) { return subSelfXY(v.x(), v.y()); }
  V& subSelfXY(double dx, double dy) { return set(self().x() - dx, self().y() - dy); }
  V& mulSelf(double k) { return set(self().x() * k, self().y() * k); }
  V& divSelf(double k) { return set(self().x() / k, self().y() / k); }

 protected:
  // A zero vector has no direction: its components become NaN.
  V& normalizeInPlace(double len) {
    const double l = length();
    return set(self().x() / l * len, self().y() / l * len);
  }

 private:
  const V& self() const { return static_cast<const V&>(*this); }
  V& set(double x, double y) {
    static_cast<V&>(*this).set(x, y);
    return static_cast<V&>(*this);
  }
};
