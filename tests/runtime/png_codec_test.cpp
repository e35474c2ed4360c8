// PNG encode and decode: exact round trips, the file kinds other writers produce, and refusal of
// anything broken or oversized.
#include <gtest/gtest.h>
#include <png.h>
#include <spng.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "../../fuzzers/png_round_trip.h"
#include "runtime/bitmap_pixel.h"
#include "runtime/png.h"

namespace rt {
namespace {

std::string be32(std::uint32_t v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string chunk(std::string_view type, std::string_view data) {
  std::string body = std::string(type) + std::string(data);
  return be32(std::uint32_t(data.size())) + body + be32(fuzz::crc32(body));
}

const std::string kSignature = "\x89PNG\r\n\x1a\n";

// A file that is only a signature and a header: enough for the decoder to judge the size.
std::string headerOnly(std::uint32_t width, std::uint32_t height) {
  std::string ihdr = be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
  return kSignature + chunk("IHDR", ihdr) + chunk("IEND", "");
}

// Every alpha level with colours that premultiply to different stored values.
BitmapDataPtr partialAlphaPicture() {
  auto bmp = std::make_shared<BitmapData>(256, 3);
  for (int x = 0; x < 256; ++x) {
    std::uint32_t a = std::uint32_t(x) << 24;
    bmp->setPixel32(x, 0, a | 0x8A3E21u);
    bmp->setPixel32(x, 1, a | 0x01FF7Fu);
    bmp->setPixel32(x, 2, a | (std::uint32_t(255 - x) * 0x010101u));
  }
  return bmp;
}

void expectSamePixels(const BitmapData& a, const BitmapData& b) {
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  EXPECT_EQ(a.transparent(), b.transparent());
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      ASSERT_EQ(a.pixels()[y * a.width() + x], b.pixels()[y * b.width() + x]) << x << "," << y;
}

TEST(PngCodec, RoundTripKeepsEveryStoredPixel) {
  auto opaque = std::make_shared<BitmapData>(5, 4, false, 0xFF102030u);
  opaque->fillRect({1, 1, 2, 2}, 0xFFFEDCBAu);
  for (const auto& original : {partialAlphaPicture(), opaque}) {
    auto png = encodePNG(*original);
    ASSERT_TRUE(png) << png.error();
    auto back = decodePNG(png.value());
    ASSERT_TRUE(back) << back.error();
    expectSamePixels(*original, *back.value());
  }
  // What the API reads back is the colour it was given wherever alpha can carry it.
  auto back = decodePNG(encodePNG(*partialAlphaPicture()).value()).value();
  EXPECT_EQ(back->getPixel32(255, 0), 0xFF8A3E21u);
  EXPECT_EQ(back->getPixel32(0, 0), 0u);
}

// The kinds of picture the app writes, small: drawn art (flat fills with soft edges on a
// transparent ground), a noisy photo-like ramp, and one pixel wide and tall edge cases.
std::vector<std::pair<const char*, BitmapDataPtr>> pictureKinds() {
  std::mt19937 rng(3);
  auto art = std::make_shared<BitmapData>(61, 47);
  for (int y = 0; y < 47; ++y)
    for (int x = 0; x < 61; ++x) {
      int d = (x - 30) * (x - 30) + (y - 23) * (y - 23);
      if (d < 400) art->setPixel32(x, y, (d > 360 ? 0x80000000u : 0xFF000000u) | (x < 30 ? 0xFF5A8Cu : 0x3BCEACu));
    }
  auto photo = std::make_shared<BitmapData>(64, 160, false);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 64; ++x)
      photo->setPixel32(x, y, 0xFF000000u | std::uint32_t(x * 4 + rng() % 3) << 16 | std::uint32_t(y + rng() % 5) << 8 |
                                  std::uint32_t(rng() % 256));
  auto column = std::make_shared<BitmapData>(1, 9, false, 0xFF204060u);
  column->setPixel32(0, 4, 0xFFFFFFFFu);
  return {{"art", art}, {"photo", photo}, {"partial alpha", partialAlphaPicture()}, {"column", column},
          {"one pixel", std::make_shared<BitmapData>(1, 1, true, 0x40102030u)}};
}

// libpng's reading of a file, as unpremultiplied RGBA; empty when it refuses the file.
std::vector<std::uint8_t> libpngRead(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
  return rgba;
}

// libpng's file of the bitmap at its default settings.
std::string libpngWrite(const BitmapData& b) {
  std::vector<std::uint8_t> rgba(std::size_t(b.width()) * b.height() * 4);
  pixel::toRgba(b.pixels(), rgba.data(), b.width() * b.height());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(b.width());
  image.height = png_uint_32(b.height());
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::string out(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
  out.resize(size);
  return out;
}

TEST(PngCodec, EveryFilterAndLevelRoundTripsAndLibpngReadsTheSamePixels) {
  const PngFilter filters[] = {PngFilter::None,  PngFilter::Sub,    PngFilter::Up,      PngFilter::Average,
                               PngFilter::Paeth, PngFilter::MinSum, PngFilter::Adaptive};
  for (auto& [name, picture] : pictureKinds())
    for (PngFilter filter : filters)
      for (int level : {0, 3, 12}) {
        SCOPED_TRACE(std::string(name) + " filter " + std::to_string(int(filter)) + " level " + std::to_string(level));
        auto png = encodePNG(*picture, {filter, level});
        ASSERT_TRUE(png) << png.error();
        auto back = decodePNG(png.value());
        ASSERT_TRUE(back) << back.error();
        expectSamePixels(*picture, *back.value());
        std::vector<std::uint8_t> theirs = libpngRead(png.value()), ours(theirs.size());
        ASSERT_FALSE(theirs.empty()) << "libpng refused the file";
        pixel::toRgba(picture->pixels(), ours.data(), picture->width() * picture->height());
        if (!picture->transparent())  // libpng adds the opaque alpha that an RGB file leaves out
          for (std::size_t i = 3; i < ours.size(); i += 4) ours[i] = 255;
        ASSERT_EQ(ours, theirs);
      }
}

TEST(PngCodec, FilesThatLibpngWritesDecodeToTheirPixels) {
  for (auto& [name, picture] : pictureKinds()) {
    SCOPED_TRACE(name);
    auto back = decodePNG(libpngWrite(*picture));
    ASSERT_TRUE(back) << back.error();
    // Always RGBA from libpng here: an opaque picture comes back as a transparent bitmap.
    ASSERT_EQ(back.value()->width(), picture->width());
    for (int y = 0; y < picture->height(); ++y)
      for (int x = 0; x < picture->width(); ++x)
        ASSERT_EQ(back.value()->getPixel32(x, y), picture->getPixel32(x, y)) << x << "," << y;
  }
}

// A chunk the plain reader leaves alone, so that the general decoder reads the file.
std::string withTextChunk(const std::string& png) {
  return png.substr(0, 33) + chunk("tEXt", std::string("Comment\0x", 9)) + png.substr(33);
}

TEST(PngCodec, PlainAndGeneralReadersGiveTheSamePixels) {
  for (auto& [name, picture] : pictureKinds())
    for (const std::string& file : {encodePNG(*picture).value(), libpngWrite(*picture)}) {
      SCOPED_TRACE(name);
      auto plain = decodePNG(file), general = decodePNG(withTextChunk(file));
      ASSERT_TRUE(plain) << plain.error();
      ASSERT_TRUE(general) << general.error();
      expectSamePixels(*plain.value(), *general.value());
    }
}

TEST(PngCodec, PlainFilesWithRightChecksumsButWrongDataAreRefused) {
  std::string good = encodePNG(*pictureKinds()[1].second).value();
  const std::size_t idat = 33 + 8;  // the first IDAT's data
  auto mended = [&](std::size_t at, char x) {
    std::string bytes = good;
    bytes[at] ^= x;
    return fuzz::withMendedChecksums(bytes);
  };
  const std::string cases[] = {
      mended(idat + 40, 0x5A),                               // inside the deflate stream
      mended(idat, 0x01),                                    // the zlib header
      mended(good.size() - 12 - 5, 0x01),                    // the stream's own checksum (Adler-32)
      good.substr(0, good.size() - 12) + chunk("IEND", "x"),  // IEND with data
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(decodePNG(bytes));
}

TEST(PngCodec, EncodeRefusesALevelOutOfRange) {
  for (int level : {-1, 13}) {
    auto r = encodePNG(*partialAlphaPicture(), {PngFilter::Adaptive, level});
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("level"), std::string::npos) << r.error();
  }
}

TEST(PngCodec, OpaqueBitmapIsStoredWithoutAlphaChannel) {
  auto rgb = encodePNG(BitmapData(16, 16, false, 0xFF00FF00u)).value();
  auto rgba = encodePNG(BitmapData(16, 16, true, 0xFF00FF00u)).value();
  // Byte 25 of a PNG is the header's colour type.
  EXPECT_EQ(rgb[25], SPNG_COLOR_TYPE_TRUECOLOR);
  EXPECT_EQ(rgba[25], SPNG_COLOR_TYPE_TRUECOLOR_ALPHA);
}

// Files written by other encoders: grey, palettes with transparency, 16 bits, interlaced.
struct ForeignCase {
  const char* name;
  std::uint8_t colorType, bitDepth, interlace;
  std::vector<std::uint16_t> samples;  // of a 2 x 2 image, row after row
  std::uint32_t topLeft, bottomRight;
  bool transparent;
};

std::string encodeRaw(const ForeignCase& c) {
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_ihdr ihdr{2, 2, c.bitDepth, c.colorType, 0, 0, c.interlace};
  spng_set_ihdr(ctx, &ihdr);
  if (c.colorType == SPNG_COLOR_TYPE_INDEXED) {
    spng_plte plte{};
    plte.n_entries = 2;
    plte.entries[0] = {200, 100, 50, 0};
    plte.entries[1] = {0, 0, 255, 0};
    spng_set_plte(ctx, &plte);
    spng_trns trns{};
    trns.n_type3_entries = 1;
    trns.type3_alpha[0] = 128;
    spng_set_trns(ctx, &trns);
  }
  // The encoder takes 16-bit samples in host order.
  std::string rows;
  for (std::uint16_t v : c.samples)
    rows += c.bitDepth == 16 ? std::string(reinterpret_cast<const char*>(&v), 2) : std::string(1, char(v));
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  int err = spng_encode_image(ctx, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  EXPECT_EQ(err, 0) << spng_strerror(err);
  std::size_t size = 0;
  void* buf = spng_get_png_buffer(ctx, &size, &err);
  std::string bytes(static_cast<char*>(buf), size);
  free(buf);
  spng_ctx_free(ctx);
  return bytes;
}

TEST(PngCodec, DecodesOtherColourTypesAndDepths) {
  const ForeignCase cases[] = {
      {"grey8", SPNG_COLOR_TYPE_GRAYSCALE, 8, 0, {0x10, 0x20, 0x80, 0xF0}, 0xFF101010u, 0xFFF0F0F0u, false},
      {"grey16", SPNG_COLOR_TYPE_GRAYSCALE, 16, 0, {0x10FF, 0, 0, 0xAB00}, 0xFF101010u, 0xFFABABABu, false},
      {"greyAlpha8", SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, 0, {0x40, 0x80, 0, 0, 0, 0, 0xFF, 0xFF},
       0x80404040u, 0xFFFFFFFFu, true},
      // Half alpha keeps seven bits of red in premultiplied storage: 200 reads back as 199.
      {"palette+tRNS", SPNG_COLOR_TYPE_INDEXED, 8, 0, {0, 1, 1, 1}, 0x80C76432u, 0xFF0000FFu, true},
      {"rgba16 interlaced", SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16, 1,
       {0xFFFF, 0, 0, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x8000, 0xFFFF}, 0xFFFF0000u, 0xFF000080u, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto bmp = decodePNG(encodeRaw(c));
    ASSERT_TRUE(bmp) << bmp.error();
    EXPECT_EQ(bmp.value()->getPixel32(0, 0), c.topLeft);
    EXPECT_EQ(bmp.value()->getPixel32(1, 1), c.bottomRight);
    EXPECT_EQ(bmp.value()->transparent(), c.transparent);
  }
}

TEST(PngCodec, RefusesBrokenInputAsAWhole) {
  std::string good = encodePNG(*partialAlphaPicture()).value();
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x5A;  // inside the image data: its checksum no longer holds
  std::string badHeaderCrc = good;
  badHeaderCrc[29] ^= 1;
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "not a PNG file"},
      {"text", "this is a text file, not a picture\n", "not a PNG file"},
      {"signature only", kSignature, "truncated"},
      {"cut in the header", good.substr(0, 20), "truncated"},
      {"cut in the image data", good.substr(0, good.size() / 2), "truncated"},
      {"corrupt image data", flipped, "invalid"},
      {"corrupt header checksum", badHeaderCrc, "invalid"},
      {"zero width", headerOnly(0, 10), "out of range"},
      {"side too long", headerOnly(100000, 1), "out of range"},
      {"area too large", headerOnly(8192, 8192), "too large"},
      // A header that claims more pixels than the rest of the file could ever inflate to.
      {"far too short for its size", headerOnly(8000, 2000), "truncated"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = decodePNG(c.bytes);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
  }
}

TEST(PngCodec, EncodeRefusesAnEmptyBitmap) {
  auto r = encodePNG(BitmapData(0, 5));
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("empty"), std::string::npos) << r.error();
}

TEST(PngCodec, DecodesFilesAndNamesTheFileInErrors) {
  auto dir = std::filesystem::path(FETELUNE_BINARY_DIR) / "png_codec_test";
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  };
  auto ok = decodePNGFile(write("ok.png", encodePNG(*partialAlphaPicture()).value()));
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ(ok.value()->width(), 256);

  auto text = decodePNGFile(write("notes.png", "hello"));
  ASSERT_FALSE(text);
  EXPECT_NE(text.error().find("notes.png: not a PNG file"), std::string::npos) << text.error();
  // A sparse file far larger than any picture we accept is refused without being read.
  auto huge = write("huge.png", encodePNG(*partialAlphaPicture()).value());
  std::filesystem::resize_file(huge, std::uintmax_t(1) << 30);
  auto big = decodePNGFile(huge);
  std::filesystem::remove(huge);
  ASSERT_FALSE(big);
  EXPECT_NE(big.error().find("too large"), std::string::npos) << big.error();

  auto missing = decodePNGFile(dir / "missing.png");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("cannot open"), std::string::npos) << missing.error();
  auto folder = decodePNGFile(dir);  // opens, then fails to read
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.error().find("cannot read"), std::string::npos) << folder.error();
}

}  // namespace
}  // namespace rt
