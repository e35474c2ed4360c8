// The blit's vector path, on every instruction set it was built for that this processor runs,
// must give exactly the scalar path's pixels: rows of every length around the vector widths (so
// that the last pixels go the scalar way too), weights from nothing to whole, opaque, clear and
// out-of-range pixels (whose sums saturate).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/blit_rows.h"

#ifdef FETELUNE_VECTOR_BLIT
#include <hwy/targets.h>
#endif

namespace {

namespace blit = rt::blit;

struct Rows {
  std::vector<std::uint32_t> line0, line1, mixed, out, first, second;
  std::vector<std::int32_t> texel;
  std::uint32_t top = 0, bottom = 0;
};

// n destination pixels sampling a source line of n + 1 texels at random pairs, with random or
// extreme weights and pixels.
Rows randomRows(std::mt19937& dice, std::size_t n) {
  auto pixel = [&]() -> std::uint32_t {
    switch (dice() % 4) {
      case 0: return 0xFF000000u | (dice() & 0xFFFFFF);  // opaque
      case 1: return 0;                                   // clear
      default: return dice();                             // anything, channels above alpha too
    }
  };
  auto weights = [&](std::uint32_t& a, std::uint32_t& b) {
    std::uint32_t total = dice() % 3 == 0 ? 256 : dice() % 257;
    a = dice() % 5 == 0 ? total : dice() % (total + 1);
    b = total - a;
  };
  Rows r;
  for (std::size_t i = 0; i < n + 1; ++i) {
    r.line0.push_back(pixel());
    r.line1.push_back(pixel());
  }
  for (std::size_t i = 0; i < n; ++i) {
    r.out.push_back(pixel());
    r.texel.push_back(std::int32_t(dice() % n));
    r.first.emplace_back();
    r.second.emplace_back();
    weights(r.first.back(), r.second.back());
  }
  weights(r.top, r.bottom);
  r.mixed.assign(n + 1, 0);
  return r;
}

// Both steps of a row, through the given pair of functions.
template <class Mix, class Sample>
Rows run(Rows r, Mix mix, Sample sampleOver) {
  mix(r.line0.data(), r.line1.data(), r.top, r.bottom, r.mixed.data(), r.mixed.size());
  sampleOver(r.mixed.data(), r.texel.data(), r.first.data(), r.second.data(), r.out.data(), r.out.size());
  return r;
}

void expectSameAsScalar(const std::string& target) {
  std::mt19937 dice(23);
  for (std::size_t n : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 64, 100, 257}) {
    for (int round = 0; round < 20; ++round) {
      Rows rows = randomRows(dice, n);
      Rows scalar = run(rows, blit::scalar::mixLines, blit::scalar::sampleOver);
      Rows vector = run(rows, blit::mixLines, blit::sampleOver);
      ASSERT_EQ(vector.mixed, scalar.mixed) << target << ", " << n << " pixels";
      ASSERT_EQ(vector.out, scalar.out) << target << ", " << n << " pixels";
    }
  }
}

TEST(BlitRows, VectorPathGivesTheScalarPathsPixels) {
#ifdef FETELUNE_VECTOR_BLIT
  std::vector<std::int64_t> targets = hwy::SupportedAndGeneratedTargets();
  ASSERT_FALSE(targets.empty());
  for (std::int64_t target : targets) {
    hwy::SetSupportedTargetsForTest(target);
    expectSameAsScalar(hwy::TargetName(target));
  }
  hwy::SetSupportedTargetsForTest(0);  // back to the best this processor has
#else
  GTEST_SKIP() << "built without the vector path (FETELUNE_VECTOR_BLIT=OFF): every blit is the scalar one";
#endif
}

// The arithmetic the two paths share, against the plain per-channel formula.
TEST(BlitRows, ScalarPathIsTheChannelFormula) {
  std::mt19937 dice(7);
  for (int round = 0; round < 200; ++round) {
    Rows r = randomRows(dice, 9);
    Rows done = run(r, blit::scalar::mixLines, blit::scalar::sampleOver);
    auto channel = [](std::uint32_t p, int c) { return (p >> (8 * c)) & 255; };
    for (std::size_t i = 0; i < r.mixed.size(); ++i)
      for (int c = 0; c < 4; ++c)
        ASSERT_EQ(channel(done.mixed[i], c), (channel(r.line0[i], c) * r.top + channel(r.line1[i], c) * r.bottom) >> 8);
    for (std::size_t i = 0; i < r.out.size(); ++i) {
      std::uint32_t a = done.mixed[std::size_t(r.texel[i])], b = done.mixed[std::size_t(r.texel[i]) + 1];
      std::uint32_t srcAlpha = (channel(a, 3) * r.first[i] + channel(b, 3) * r.second[i]) >> 8;
      std::uint32_t keep = 256 - srcAlpha - srcAlpha / 128;
      for (int c = 0; c < 4; ++c) {
        std::uint32_t src = (channel(a, c) * r.first[i] + channel(b, c) * r.second[i]) >> 8;
        std::uint32_t want = std::min(255u, src + ((channel(r.out[i], c) * keep) >> 8));
        ASSERT_EQ(channel(done.out[i], c), want) << "pixel " << i << " channel " << c;
      }
    }
  }
}

}  // namespace
