// Flood fill by spans: a span of the start value is filled in one go, and the rows above and
// below it are searched for spans still to fill, which wait on an explicit stack. Memory grows
// with the outline's complexity, never with the area, and nothing recurses.
#include <algorithm>
#include <vector>

#include "runtime/bitmap_data.h"

namespace rt {

void BitmapData::floodFill(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint32_t* px = pixels();
  const std::uint32_t from = px[std::size_t(y) * width_ + x];
  const std::uint32_t to = premultiply(transparent_ ? argb : argb | 0xFF000000u);
  if (from == to) return;  // already filled, and the search below would never end

  struct Seed {
    int x, y;
  };
  std::vector<Seed> stack{{x, y}};
  // Pushes one seed per run of fillable pixels in [x0, x1] of row y.
  auto seedRuns = [&](int x0, int x1, int row) {
    if (row < 0 || row >= height_) return;
    const std::uint32_t* line = px + std::size_t(row) * width_;
    for (int i = x0; i <= x1; ++i) {
      if (line[i] != from) continue;
      stack.push_back({i, row});
      while (i <= x1 && line[i] == from) ++i;
    }
  };
  while (!stack.empty()) {
    Seed s = stack.back();
    stack.pop_back();
    std::uint32_t* line = px + std::size_t(s.y) * width_;
    if (line[s.x] != from) continue;  // filled meanwhile through another seed
    int left = s.x, right = s.x;
    while (left > 0 && line[left - 1] == from) --left;
    while (right + 1 < width_ && line[right + 1] == from) ++right;
    std::fill(line + left, line + right + 1, to);
    seedRuns(left, right, s.y - 1);
    seedRuns(left, right, s.y + 1);
  }
}

}  // namespace rt
