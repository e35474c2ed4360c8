/*
 * Aborts when a decoded PNG changes on re-encoding, checksums mended or not.
 */
#include "png_round_trip.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  return fuzz::require(fuzz::pngRoundTrip({reinterpret_cast<const char*>(data), size}));
}
