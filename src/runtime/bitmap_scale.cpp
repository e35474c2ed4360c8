// Scaled and rotated copies. The scaled copy resamples with a tent (bilinear) filter whose width
// follows the scale: one source pixel either side when enlarging, the whole footprint of an
// output pixel when shrinking, so a thumbnail averages detail instead of picking stray pixels.
// Edges repeat the border pixels, so a flat picture stays flat to its rim.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/bitmap_data.h"
#include "runtime/renderer.h"

namespace rt {
namespace {

constexpr int kWeightBits = 14;
constexpr int kWeightOne = 1 << kWeightBits;

// For each output index along one axis: the first source index and the weights that follow,
// which add up to exactly kWeightOne (so a flat run reproduces its value exactly).
struct Taps {
  std::vector<int> first, count, offset;
  std::vector<std::int32_t> weights;
};

Taps tapsFor(int sourceSize, int outSize) {
  Taps taps;
  double step = double(sourceSize) / outSize;
  double radius = std::max(1.0, step);
  std::vector<double> w;
  for (int i = 0; i < outSize; ++i) {
    double centre = (i + 0.5) * step - 0.5;
    int lo = int(std::ceil(centre - radius)), hi = int(std::floor(centre + radius));
    int first = std::clamp(lo, 0, sourceSize - 1), last = std::clamp(hi, 0, sourceSize - 1);
    w.assign(std::size_t(last - first + 1), 0.0);
    double total = 0;
    for (int j = lo; j <= hi; ++j) {
      double wj = std::max(0.0, 1 - std::abs(j - centre) / radius);
      w[std::size_t(std::clamp(j, 0, sourceSize - 1) - first)] += wj;  // beyond the edge: the edge pixel
      total += wj;
    }
    taps.first.push_back(first);
    taps.count.push_back(int(w.size()));
    taps.offset.push_back(int(taps.weights.size()));
    std::int32_t sum = 0;
    std::size_t heaviest = 0;
    for (std::size_t k = 0; k < w.size(); ++k) {
      auto q = std::int32_t(std::lround(w[k] / total * kWeightOne));
      taps.weights.push_back(q);
      sum += q;
      if (w[k] > w[heaviest]) heaviest = k;
    }
    taps.weights[std::size_t(taps.offset.back()) + heaviest] += kWeightOne - sum;
  }
  return taps;
}

std::uint8_t normalised(std::int32_t acc) {
  return std::uint8_t(std::clamp((acc + kWeightOne / 2) >> kWeightBits, 0, 255));
}

}  // namespace

Result<BitmapDataPtr> BitmapData::scaledCopy(int width, int height) const {
  auto made = create(width, height);
  if (!made || width_ == 0 || height_ == 0) return made;
  BitmapData& out = *made.value();
  Taps across = tapsFor(width_, width), down = tapsFor(height_, height);

  // Premultiplied channels filter independently, so each pixel is four bytes to the passes;
  // rows first (long contiguous runs), then along each shrunk row.
  const std::size_t rowBytes = std::size_t(width_) * 4;
  const auto* src = reinterpret_cast<const std::uint8_t*>(pixels());
  std::vector<std::int32_t> acc(rowBytes);
  std::vector<std::uint8_t> row(rowBytes);
  auto* dst = reinterpret_cast<std::uint8_t*>(out.pixels());
  for (int y = 0; y < height; ++y) {
    std::fill(acc.begin(), acc.end(), 0);
    for (int k = 0; k < down.count[y]; ++k) {
      // 16-bit factors (weights fit, as do channel values) let the multiply run 8 lanes wide.
      auto w = std::int16_t(down.weights[std::size_t(down.offset[y] + k)]);
      const std::uint8_t* line = src + std::size_t(down.first[y] + k) * rowBytes;
      for (std::size_t i = 0; i < rowBytes; ++i) acc[i] += std::int32_t(w) * std::int16_t(line[i]);
    }
    for (std::size_t i = 0; i < rowBytes; ++i) row[i] = normalised(acc[i]);

    std::uint8_t* outLine = dst + std::size_t(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      std::int32_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
      const std::int32_t* w = &across.weights[std::size_t(across.offset[x])];
      const std::uint8_t* p = &row[std::size_t(across.first[x]) * 4];
      for (int k = 0; k < across.count[x]; ++k, p += 4) {
        c0 += w[k] * p[0], c1 += w[k] * p[1], c2 += w[k] * p[2], c3 += w[k] * p[3];
      }
      outLine[x * 4 + 0] = normalised(c0), outLine[x * 4 + 1] = normalised(c1);
      outLine[x * 4 + 2] = normalised(c2), outLine[x * 4 + 3] = normalised(c3);
    }
  }
  return made;
}

BitmapDataPtr BitmapData::rotatedCopy(double radians, std::uint32_t background) const {
  auto out = std::make_shared<BitmapData>(width_, height_, true, background);
  DrawOptions options;
  options.matrix = Matrix::rotationDegrees(radians * 180 / std::numbers::pi);
  options.smoothing = true;
  drawBitmapData(*this, *out, options);
  return out;
}

}  // namespace rt
