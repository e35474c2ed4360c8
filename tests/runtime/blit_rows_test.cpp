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

// A blit of a few rows, n destination pixels each, sampling a source of n + 1 texels a line at
// random rising pairs, with random or extreme weights and pixels.
struct Blit {
  std::vector<std::uint32_t> source, out, first, second;
  std::vector<std::int32_t> texel;
  std::vector<std::uint32_t> top, bottom;
  std::size_t n = 0, lines = 0;

  // Runs it through f, on this blit's own copy.
  template <class F>
  Blit run(F f) const {
    Blit b = *this;
    std::vector<blit::Row> rows;
    for (std::size_t r = 0; r < top.size(); ++r)
      rows.push_back({b.source.data() + (r % lines) * (n + 1), b.source.data() + ((r + 1) % lines) * (n + 1), top[r],
                      bottom[r], b.out.data() + r * n});
    f(rows.data(), rows.size(), blit::Columns{b.texel.data(), b.first.data(), b.second.data(), n});
    return b;
  }
};

Blit randomBlit(std::mt19937& dice, std::size_t n) {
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
  Blit b;
  b.n = n;
  b.lines = 3;
  for (std::size_t i = 0; i < b.lines * (n + 1); ++i) b.source.push_back(pixel());
  for (std::size_t i = 0; i < n; ++i) {
    b.texel.push_back(std::int32_t(dice() % n));
    b.first.emplace_back();
    b.second.emplace_back();
    weights(b.first.back(), b.second.back());
  }
  std::sort(b.texel.begin(), b.texel.end());  // as a blit's columns go
  while (b.texel.size() % blit::COLUMN_PADDING) {
    b.texel.push_back(b.texel.back());
    b.first.push_back(0);
    b.second.push_back(0);
  }
  for (int r = 0; r < 4; ++r) {
    b.top.emplace_back();
    b.bottom.emplace_back();
    weights(b.top.back(), b.bottom.back());
    for (std::size_t i = 0; i < n; ++i) b.out.push_back(pixel());
  }
  return b;
}

#ifdef FETELUNE_VECTOR_BLIT
void expectSameAsScalar(const std::string& target) {
  std::mt19937 dice(23);
  for (std::size_t n : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 64, 100, 257}) {
    for (int round = 0; round < 20; ++round) {
      Blit b = randomBlit(dice, n);
      Blit scalar = b.run(blit::scalar::blitRows), vector = b.run(blit::blitRows);
      ASSERT_EQ(vector.out, scalar.out) << target << ", " << n << " pixels a row";
    }
  }
}
#endif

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

// The arithmetic the two paths share, against the plain per-channel formula, on one row.
TEST(BlitRows, ScalarPathIsTheChannelFormula) {
  std::mt19937 dice(7);
  auto channel = [](std::uint32_t p, int c) { return (p >> (8 * c)) & 255; };
  for (int round = 0; round < 200; ++round) {
    Blit b = randomBlit(dice, 9);
    b.top.resize(1);
    b.bottom.resize(1);
    b.out.resize(9);
    Blit done = b.run(blit::scalar::blitRows);
    const std::uint32_t* line0 = b.source.data();
    const std::uint32_t* line1 = b.source.data() + 10;
    auto mixed = [&](std::size_t i) {
      std::uint32_t p = 0;
      for (int c = 0; c < 4; ++c)
        p |= ((channel(line0[i], c) * b.top[0] + channel(line1[i], c) * b.bottom[0]) >> 8) << (8 * c);
      return p;
    };
    for (std::size_t i = 0; i < 9; ++i) {
      std::uint32_t a = mixed(std::size_t(b.texel[i])), c1 = mixed(std::size_t(b.texel[i]) + 1);
      std::uint32_t srcAlpha = (channel(a, 3) * b.first[i] + channel(c1, 3) * b.second[i]) >> 8;
      std::uint32_t keep = 256 - srcAlpha - srcAlpha / 128;
      for (int c = 0; c < 4; ++c) {
        std::uint32_t src = (channel(a, c) * b.first[i] + channel(c1, c) * b.second[i]) >> 8;
        std::uint32_t want = std::min(255u, src + ((channel(b.out[i], c) * keep) >> 8));
        ASSERT_EQ(channel(done.out[i], c), want) << "pixel " << i << " channel " << c;
      }
    }
  }
}

}  // namespace
