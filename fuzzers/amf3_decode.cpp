/*
 * Puts each libFuzzer input through the AMF3 round trip and requires its result.
 */
#include "require.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  return fuzz::require(fuzz::amf3RoundTrip({reinterpret_cast<const char*>(data), size}));
}
