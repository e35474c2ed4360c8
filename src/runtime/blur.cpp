#include "runtime/blur.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// A box of total weight `size`: whole values over [-radius, radius], plus `edge` at the two
// values just beyond.
struct Box {
  int radius;
  float edge, scale;
};

Box boxOf(double size) {
  int radius = int(std::floor((size - 1) / 2));
  return {radius, float((size - (2 * radius + 1)) / 2), float(1 / size)};
}

// One pass along a row of n values; tmp holds n values.
void blurRow(float* line, int n, const Box& box, std::vector<float>& tmp) {
  auto in = [&](int i) { return i >= 0 && i < n ? line[i] : 0.0f; };
  double sum = 0;
  for (int i = -box.radius; i <= box.radius; ++i) sum += in(i);
  for (int i = 0; i < n; ++i) {
    tmp[std::size_t(i)] = float(sum + box.edge * (in(i - box.radius - 1) + in(i + box.radius + 1))) * box.scale;
    sum += in(i + box.radius + 1) - in(i - box.radius);
  }
  std::copy_n(tmp.begin(), n, line);
}

// Down the columns, a row at a time: the running sums of all columns move together, so the
// memory is walked in order.
void blurColumns(Plane& p, const Box& box) {
  const std::size_t w = std::size_t(p.width);
  std::vector<double> sum(w, 0.0);
  std::vector<float> out(p.values.size());
  auto row = [&](int y) -> const float* {
    return y >= 0 && y < p.height ? &p.values[std::size_t(y) * w] : nullptr;
  };
  auto add = [&](int y, double sign) {
    if (const float* r = row(y))
      for (std::size_t x = 0; x < w; ++x) sum[x] += sign * r[x];
  };
  for (int y = -box.radius; y <= box.radius; ++y) add(y, 1);
  for (int y = 0; y < p.height; ++y) {
    const float* above = row(y - box.radius - 1);
    const float* below = row(y + box.radius + 1);
    float* o = &out[std::size_t(y) * w];
    for (std::size_t x = 0; x < w; ++x) {
      double ends = (above ? above[x] : 0.0f) + (below ? below[x] : 0.0f);
      o[x] = float(sum[x] + box.edge * ends) * box.scale;
    }
    add(y + box.radius + 1, 1);
    add(y - box.radius, -1);
  }
  p.values.swap(out);
}

}  // namespace

void boxBlur(Plane& plane, double blurX, double blurY, int passes) {
  if (plane.values.empty()) return;
  std::vector<float> tmp(std::size_t(plane.width));
  for (int pass = 0; pass < passes; ++pass) {
    if (blurX > 1) {
      Box box = boxOf(blurX);
      for (int y = 0; y < plane.height; ++y) blurRow(&plane.at(0, y), plane.width, box, tmp);
    }
    if (blurY > 1) blurColumns(plane, boxOf(blurY));
  }
}

}  // namespace rt
