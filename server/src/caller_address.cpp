/*
 * Reduces an address to the key its caller is counted under, trying IPv4 first, then IPv6;
 * unparsable text comes back unchanged.
 */
#include "caller_address.h"

#include <arpa/inet.h>

#include <cstring>

namespace gallery {

std::string callerNetwork(std::string_view address) {
  if (address.empty()) return "unknown";
  std::string text(address);
  char out[INET6_ADDRSTRLEN] = {};
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return text;
  in6_addr v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return text;
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    std::memcpy(&v4, v6.s6_addr + 12, 4);
    inet_ntop(AF_INET, &v4, out, sizeof out);
    return out;
  }
  // Clears the last eight bytes, the host half, so addresses of one /64 yield the same key.
  std::memset(v6.s6_addr + 8, 0, 8);
  inet_ntop(AF_INET6, &v6, out, sizeof out);
  return std::string(out) + "/64";
}

}  // namespace gallery
