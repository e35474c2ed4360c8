// The PNG reader: plain files through png_plain.cpp, every other kind, and every fault, through
// libspng. The writer is png_encode.cpp.
#include "runtime/png.h"

#include <spng.h>

#include <fstream>
#include <memory>

#include "runtime/bitmap_pixel.h"
#include "runtime/png_plain.h"

namespace rt {
namespace {

// Ancillary chunks (text, profiles) are not used; cap what a file may make the decoder hold.
constexpr std::size_t kMaxChunkBytes = 16u << 20;
constexpr std::size_t kMaxCachedChunkBytes = 32u << 20;
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(BitmapData::kMaxPixels) * 8 + kMaxCachedChunkBytes + (1u << 20);

// Deflate cannot pack more than about 1032 bytes into one; a file too short to hold its own
// pixels at that rate is cut off, and is refused before the picture's memory is taken.
constexpr std::uint64_t kMaxDeflateRatio = 1100;

struct CtxFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxFree>;

std::string why(int err) {
  switch (err) {
    case SPNG_ESIGNATURE: return "not a PNG file";
    case SPNG_IO_EOF:
    case SPNG_EOF: return "PNG data is truncated";
    case SPNG_EWIDTH:
    case SPNG_EHEIGHT:
    case SPNG_EUSER_WIDTH:
    case SPNG_EUSER_HEIGHT: return "PNG size is out of range";
    default: return std::string("PNG data is invalid: ") + spng_strerror(err);
  }
}

}  // namespace

Result<BitmapDataPtr> decodePNG(std::string_view bytes) {
  using R = Result<BitmapDataPtr>;
  Ctx ctx(spng_ctx_new(0));
  if (!ctx) return R::failure("PNG decoder: out of memory");
  spng_set_image_limits(ctx.get(), BitmapData::kMaxSide, BitmapData::kMaxSide);
  spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxCachedChunkBytes);
  // Judged here so that empty and short input reads as what it is, not as a cut-off file.
  if (!bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) return R::failure(why(SPNG_ESIGNATURE));
  if (int err = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) return R::failure(why(err));

  spng_ihdr ihdr{};
  if (int err = spng_get_ihdr(ctx.get(), &ihdr)) return R::failure(why(err));
  int width = int(ihdr.width), height = int(ihdr.height);
  if (auto s = BitmapData::checkSize(width, height); !s) return s;
  static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};  // by colour type
  std::uint64_t bitsPerPixel = std::uint64_t(kChannels[ihdr.color_type]) * ihdr.bit_depth;
  std::uint64_t rawBytes = std::uint64_t(height) * ((width * bitsPerPixel + 7) / 8 + 1);
  if (rawBytes > (bytes.size() + 1) * kMaxDeflateRatio) return R::failure(why(SPNG_EOF));
  spng_trns trns{};
  bool transparent = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ||
                     ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
                     spng_get_trns(ctx.get(), &trns) == 0;

  if (auto plain = decodePlainPNG(bytes)) return *plain;

  // RGBA8 bytes take exactly the room of the ARGB32 pixels, so decode in place and convert.
  auto bitmap = std::make_shared<BitmapData>(width, height, transparent);
  std::size_t count = std::size_t(width) * height;
  int err = spng_decode_image(ctx.get(), bitmap->pixels(), count * 4, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  // The decoder stops once it has every row; reading on to the end checks the last checksums and
  // that the file is whole.
  if (!err) err = spng_decode_chunks(ctx.get());
  if (err) return R::failure(why(err));
  pixel::fromRgba(reinterpret_cast<const std::uint8_t*>(bitmap->pixels()), bitmap->pixels(), int(count));
  return bitmap;
}

Result<BitmapDataPtr> decodePNGFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result<BitmapDataPtr>::failure("cannot open " + path.string());
  // The size is known first, so that a folder (which opens, then fails to read) is refused here.
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return Result<BitmapDataPtr>::failure("cannot read " + path.string() + " (" + ec.message() + ")");
  // The largest picture we accept, stored uncompressed at 16 bits a channel, is well below this;
  // a larger file is not read into memory at all.
  if (size > kMaxFileBytes) return Result<BitmapDataPtr>::failure(path.string() + ": PNG file is too large");
  std::string bytes(size, '\0');
  if (!in.read(bytes.data(), std::streamsize(size))) return Result<BitmapDataPtr>::failure("cannot read " + path.string());
  auto decoded = decodePNG(bytes);
  if (!decoded) return Result<BitmapDataPtr>::failure(path.string() + ": " + decoded.error());
  return decoded;
}

}  // namespace rt
