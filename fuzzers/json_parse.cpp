/*
 * Aborts when JSON that parsed does not survive being written and reparsed.
 */
#include "require.h"
#include "round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  return fuzz::require(fuzz::jsonRoundTrip({reinterpret_cast<const char*>(data), size}));
}
