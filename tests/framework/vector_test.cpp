// The two vector classes: their shared operations on both, and where they differ.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/CVector2D.h"
#include "geom/Vec2.h"

namespace {

// Tests on this suite run once for each class in the list below, so they may use just the
// operations that both classes share in name and meaning. normalize is tested apart: one class
// returns a new vector, the other changes itself.
template <class V>
struct VectorBoth : ::testing::Test {};
using Vectors = ::testing::Types<CVector2D, Vec2>;
TYPED_TEST_SUITE(VectorBoth, Vectors);

TYPED_TEST(VectorBoth, StaticMeasures) {
  using V = TypeParam;
  // The difference is (3, 4), hence the distance 5. The cross product is a.x * b.y - b.x * a.y =
  // 2, so swapping the operands would flip its sign.
  const V a(4, 6), b(1, 2);
  EXPECT_EQ(V::distance(a, b), 5);
  EXPECT_EQ(V::distanceSQ(a, b), 25);
  EXPECT_EQ(V::cross(a, b), 4 * 2 - 1 * 6);
  EXPECT_EQ(V::dot(a, b), 4 + 12);
  // The weight belongs to the first vector: 1 gives a and 0 gives b, the reverse of the common
  // lerp order.
  for (auto [t, x, y] : {std::tuple{1.0, 4.0, 6.0}, {0.0, 1.0, 2.0}, {0.5, 2.5, 4.0}}) {
    V i = V::interpolate(a, b, t);
    EXPECT_EQ(i.x(), x) << t;
    EXPECT_EQ(i.y(), y) << t;
  }
}

TYPED_TEST(VectorBoth, NewResultsLeaveTheOperandsAndSelfOperationsChangeThem) {
  using V = TypeParam;
  const V a(3, 4), b(1, -1);
  struct Case {
    V got;
    double x, y;
  };
  const Case made[] = {{a.add(b), 4, 3},   {a.addXY(1, 1), 4, 5}, {a.sub(b), 2, 5},
                       {a.subXY(3, 4), 0, 0}, {a.mul(2), 6, 8},   {a.div(2), 1.5, 2},
                       {a.clone(), 3, 4}};
  for (const auto& c : made) {
    EXPECT_EQ(c.got.x(), c.x);
    EXPECT_EQ(c.got.y(), c.y);
  }
  EXPECT_EQ(a.x(), 3);
  EXPECT_EQ(a.y(), 4);
  EXPECT_EQ(a.length(), 5);
  EXPECT_EQ(a.lengthSQ(), 25);

  V v(3, 4);
  // The chain goes (4, 3), (5, 3), (4, 2), (4, 1), (16, 4), (8, 2). It works because each call
  // returns the vector itself, not a copy.
  V& same = v.addSelf(b).addSelfXY(1, 0).subSelf(V(1, 1)).subSelfXY(0, 1).mulSelf(4).divSelf(2);
  EXPECT_EQ(&same, &v);
  EXPECT_EQ(v.x(), 8);
  EXPECT_EQ(v.y(), 2);
}

TYPED_TEST(VectorBoth, AQuarterTurnMakesXIntoY) {
  using V = TypeParam;
  // The cosine of a rounded quarter turn is not exactly 0, hence the tolerance.
  const V r = V(1, 0).rotate(std::numbers::pi / 2);
  EXPECT_NEAR(r.x(), 0, 1e-15);
  EXPECT_NEAR(r.y(), 1, 1e-15);
  V s(1, 0);
  s.rotateSelf(std::numbers::pi / 2);  // both results from the old x and y
  EXPECT_NEAR(s.x(), 0, 1e-15);
  EXPECT_NEAR(s.y(), 1, 1e-15);
  V t(2, 3);
  t.rotateSelf(std::numbers::pi);
  EXPECT_NEAR(t.x(), -2, 1e-12);
  EXPECT_NEAR(t.y(), -3, 1e-12);
}

TEST(CVector2D, NormalizeMakesANewVectorAndNormalizeSelfChangesIt) {
  const CVector2D a(3, 4);
  // The argument is the wanted length: (3, 4) has length 5, so 10 doubles it. Left out, it is 1.
  CVector2D n = a.normalize(10);
  EXPECT_NEAR(n.x(), 6, 1e-12);
  EXPECT_NEAR(n.y(), 8, 1e-12);
  EXPECT_EQ(a.x(), 3);
  CVector2D b(0, 2);
  b.normalizeSelf();
  EXPECT_EQ(b.y(), 1);
  CVector2D zero;
  // A zero vector has no direction; the result is NaN, not zero and not an exception, so callers
  // must check the length first if they can meet one.
  EXPECT_TRUE(std::isnan(zero.normalize().x()));
}

TEST(CVector2D, PointIsTheInnerPointItself) {
  CVector2D v(1, 2);
  // point gives a reference, so a write through it changes the vector.
  v.point().x = 5;
  EXPECT_EQ(v.x(), 5);
  v.setPoint({7, 8});
  EXPECT_EQ(v.y(), 8);
  v.setX(-1);
  EXPECT_EQ(v.point().x, -1);
}

TEST(Vec2, NormalizeChangesItselfAndNormalMakesANewOne) {
  Vec2 a(3, 4);
  Vec2& same = a.normalize(5 * 2);
  EXPECT_EQ(&same, &a);
  EXPECT_NEAR(a.x(), 6, 1e-12);
  const Vec2 b(0, -3);
  // normal returns the unit vector and leaves its operand, where normalize above rescales the
  // vector it is called on.
  Vec2 n = b.normal();
  EXPECT_EQ(n.y(), -1);
  EXPECT_EQ(b.y(), -3);
  Vec2 zero;
  zero.normalize();
  EXPECT_TRUE(std::isnan(zero.x()) && std::isnan(zero.y()));
}

struct PairCase {
  Vec2 a, b;
  bool vertical, parallel, sharp;
};

TEST(Vec2, PerpendicularParallelAndSharpPairs) {
  // Perpendicular is judged by the dot product within a tolerance: 0.0000005 passes and 0.00001
  // does not. Opposite directions still count as parallel, and a right angle counts as sharp.
  const PairCase cases[] = {
      {Vec2(1, 0), Vec2(0, 1), true, false, true},
      {Vec2(1, 0), Vec2(-1, 0), false, true, false},
      {Vec2(1, 0), Vec2(2, 0), false, true, true},
      {Vec2(1, 1), Vec2(1, -0.9999995), true, false, true},  // within the tolerance
      {Vec2(1, 1), Vec2(1, -0.99999), false, false, true},
      {Vec2(1, 2), Vec2(-2, -1), false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Vec2::isVertical(c.a, c.b), c.vertical) << c.a.toString() << c.b.toString();
    EXPECT_EQ(Vec2::isParallel(c.a, c.b), c.parallel) << c.a.toString() << c.b.toString();
    EXPECT_EQ(Vec2::isSharp(c.a, c.b), c.sharp) << c.a.toString() << c.b.toString();
  }
}

TEST(Vec2, TextAndPointForms) {
  EXPECT_EQ(Vec2(1.5, -2).toString(), "[x:1.5, y:-2]");
  // Numbers are written in plain form, 100000 without an exponent and 0.1 without rounding noise.
  EXPECT_EQ(Vec2(0.1, 100000).toString(), "[x:0.1, y:100000]");
  Vec2 p = Vec2::fromPoint({3, 9});
  EXPECT_EQ(p.x(), 3);
  EXPECT_EQ(p.y(), 9);
}

}  // namespace
