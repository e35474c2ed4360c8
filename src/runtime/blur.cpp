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

// One pass along a row of n values. padded has room for n + 2 * (radius + 1) values: the row
// goes in the middle with zeros around it, so the sliding sum needs no bounds checks.
void blurRow(float* line, int n, const Box& box, std::vector<float>& padded) {
  const int pad = box.radius + 1;
  std::fill(padded.begin(), padded.end(), 0.0f);
  std::copy_n(line, n, padded.begin() + pad);
  const float* in = padded.data() + pad;
  float sum = 0;
  for (int i = -box.radius; i <= box.radius; ++i) sum += in[i];
  for (int i = 0; i < n; ++i) {
    line[i] = (sum + box.edge * (in[i - box.radius - 1] + in[i + box.radius + 1])) * box.scale;
    sum += in[i + box.radius + 1] - in[i - box.radius];
  }
}

// Down the columns, a row at a time: the running sums of all columns move together, so memory
// is walked in order and the inner loops vectorise.
void blurColumns(Plane& p, const Box& box) {
  const std::size_t w = std::size_t(p.width);
  std::vector<float> sum(w, 0.0f), zeros(w, 0.0f);
  thread_local std::vector<float> out;  // kept: see Plane::reset
  out.resize(p.values.size());
  auto row = [&](int y) -> const float* {
    return y >= 0 && y < p.height ? &p.values[std::size_t(y) * w] : zeros.data();
  };
  for (int y = -box.radius; y <= box.radius; ++y) {
    const float* r = row(y);
    for (std::size_t x = 0; x < w; ++x) sum[x] += r[x];
  }
  for (int y = 0; y < p.height; ++y) {
    const float* before = row(y - box.radius - 1);
    const float* after = row(y + box.radius + 1);
    const float* leaving = row(y - box.radius);
    float* o = &out[std::size_t(y) * w];
    for (std::size_t x = 0; x < w; ++x) {
      o[x] = (sum[x] + box.edge * (before[x] + after[x])) * box.scale;
      sum[x] += after[x] - leaving[x];
    }
  }
  p.values.swap(out);
}

}  // namespace

void boxBlur(Plane& plane, double blurX, double blurY, int passes) {
  if (plane.values.empty()) return;
  for (int pass = 0; pass < passes; ++pass) {
    if (blurX > 1) {
      Box box = boxOf(blurX);
      std::vector<float> padded(std::size_t(plane.width + 2 * (box.radius + 1)));
      for (int y = 0; y < plane.height; ++y) blurRow(&plane.at(0, y), plane.width, box, padded);
    }
    if (blurY > 1) blurColumns(plane, boxOf(blurY));
  }
}

}  // namespace rt
