// The stored form of pixels: checked sizes, and the table-driven row conversions that the codecs
// use agreeing with the per-pixel ones everywhere.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/bitmap_data.h"
#include "runtime/bitmap_pixel.h"

namespace rt {
namespace {

// A side of 8192 passes and one of 8193 fails. 4097 x 4096 has both sides within that range, so
// its refusal has to come from the pixel count, 16,781,312.
TEST(BitmapSize, CreateRefusesEmptyAndOversizedRequests) {
  struct Case {
    int w, h;
    const char* error;  // null: accepted
  } cases[] = {
      {1, 1, nullptr},          {768, 1024, nullptr},      {8192, 16, nullptr},
      {0, 10, "empty"},         {10, 0, "empty"},          {-5, 10, "empty"},
      {8193, 1, "too large"},   {1, 8193, "too large"},    {4097, 4096, "too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    auto r = BitmapData::create(c.w, c.h, true, 0x80FF0000u);
    if (!c.error) {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(r.value()->width(), c.w);
      // Reading the far corner shows that the fill gets to the last pixel, and that
      // half-transparent red comes back unchanged from its premultiplied form.
      EXPECT_EQ(r.value()->getPixel32(c.w - 1, c.h - 1), 0x80FF0000u);
    } else {
      ASSERT_FALSE(r);
      EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    }
  }
}

TEST(PixelRows, AgreeWithPerPixelConversionForEveryAlphaAndChannel) {
  std::vector<std::uint32_t> premul, unpremul;
  for (std::uint32_t a = 0; a < 256; ++a)
    for (std::uint32_t c = 0; c < 256; ++c) {
      unpremul.push_back(a << 24 | c << 16 | (255 - c) << 8 | (c * 7 & 255));
      // A stored channel can't exceed its alpha, so values of c above a are left out, and green
      // and blue are built to stay within a as well: a = 128, c = 100 gives 100, 28 and 50.
      if (c <= a) premul.push_back(a << 24 | c << 16 | (a - c) << 8 | (c / 2));
    }

  std::vector<std::uint8_t> rgba(premul.size() * 4);
  pixel::toRgba(premul.data(), rgba.data(), int(premul.size()));
  for (std::size_t i = 0; i < premul.size(); ++i) {
    std::uint32_t u = BitmapData::unpremultiply(premul[i]);
    ASSERT_EQ(rgba[i * 4 + 0], (u >> 16) & 255) << std::hex << premul[i];
    ASSERT_EQ(rgba[i * 4 + 1], (u >> 8) & 255) << std::hex << premul[i];
    ASSERT_EQ(rgba[i * 4 + 2], u & 255) << std::hex << premul[i];
    ASSERT_EQ(rgba[i * 4 + 3], u >> 24) << std::hex << premul[i];
  }

  // In place, as the decoder uses it.
  std::vector<std::uint32_t> buffer(unpremul.size());
  auto* bytes = reinterpret_cast<std::uint8_t*>(buffer.data());
  for (std::size_t i = 0; i < unpremul.size(); ++i) {
    std::uint32_t u = unpremul[i];
    bytes[i * 4] = std::uint8_t(u >> 16), bytes[i * 4 + 1] = std::uint8_t(u >> 8);
    bytes[i * 4 + 2] = std::uint8_t(u), bytes[i * 4 + 3] = std::uint8_t(u >> 24);
  }
  // Input and output are the same memory, so the conversion has to read a pixel's four bytes
  // before it stores that pixel.
  pixel::fromRgba(bytes, buffer.data(), int(buffer.size()));
  for (std::size_t i = 0; i < unpremul.size(); ++i)
    ASSERT_EQ(buffer[i], BitmapData::premultiply(unpremul[i])) << std::hex << unpremul[i];
}

TEST(PixelRows, StoredPixelsSurviveUnpremultiplyAndBack) {
  for (std::uint32_t a = 0; a < 256; ++a)
    for (std::uint32_t c = 0; c <= a; ++c) {
      // The three colour channels stay within alpha, as in any validly stored pixel. At a = 0 the
      // one pixel tried is 0.
      std::uint32_t p = a << 24 | c << 16 | c << 8 | (a - c);
      ASSERT_EQ(BitmapData::premultiply(BitmapData::unpremultiply(p)), p) << std::hex << p;
    }
}

}  // namespace
}  // namespace rt
