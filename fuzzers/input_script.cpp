/*
 * Feeds raw bytes to the input-script property and aborts if it breaks.
 */
#include "app_properties.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  return fuzz::require(fuzz::inputScriptProperty({reinterpret_cast<const char*>(data), size}));
}
