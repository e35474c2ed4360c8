/*
 * Checks the order in which rt::Matrix applies scale, turn and move, that its inverse cancels
 * them, and that a union of rt::Rect values skips empty ones.
 */
#include "runtime/geom.h"

#include <gtest/gtest.h>

namespace {

void expectNear(rt::Point p, rt::Point q) {
  EXPECT_NEAR(p.x, q.x, 1e-9);
  EXPECT_NEAR(p.y, q.y, 1e-9);
}

TEST(Matrix, ComposeScalesThenRotatesThenTranslates) {
  auto m = rt::Matrix::compose(10, 20, 2, 3, 90);
  // (1, 0) scaled to (2, 0), turned a quarter clockwise (y down) to (0, 2), moved.
  expectNear(m.apply({1, 0}), {10, 22});
  // (0, 1) scales to (0, 3), turns to (-3, 0), and moves to (7, 20).
  expectNear(m.apply({0, 1}), {7, 20});
}

TEST(Matrix, InverseUndoesCompose) {
  auto m = rt::Matrix::compose(-5, 7, 0.5, 4, 33);
  expectNear(m.inverted().apply(m.apply({3.5, -2})), {3.5, -2});
}

TEST(Rect, UnionIgnoresEmptyRects) {
  rt::Rect a{0, 0, 10, 10}, empty{100, 100, 0, 0};
  EXPECT_EQ(a.united(empty), a);
  EXPECT_EQ(empty.united(a), a);
  EXPECT_EQ(a.united({5, -5, 10, 10}), (rt::Rect{0, -5, 15, 15}));
}

}  // namespace
