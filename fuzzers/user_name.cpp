/*
 * Aborts when an accepted user name is refused or altered on resubmission.
 */
#include "require.h"
#include "server_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  return fuzz::require(fuzz::userNameProperty({reinterpret_cast<const char*>(data), size}));
}
