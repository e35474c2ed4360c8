#pragma once
// The part of a caller's address that the per-address limits count by.
#include <string>
#include <string_view>

namespace gallery {

// An IPv4 address as it is (also when written IPv4-mapped, ::ffff:a.b.c.d); an IPv6 address by
// its /64 network, since one home line or phone may use any address in it. Anything else (no
// address) is kept as it stands, an empty one as "unknown".
std::string callerNetwork(std::string_view address);

}  // namespace gallery
