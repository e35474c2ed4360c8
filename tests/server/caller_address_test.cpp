// The address the per-address limits count by.
#include <gtest/gtest.h>

#include "caller_address.h"

namespace gallery::test {
namespace {

TEST(CallerNetwork, OneLineOrDeviceIsOneAddress) {
  struct Case {
    const char* address;
    const char* network;
  } cases[] = {
      {"192.0.2.7", "192.0.2.7"},
      {"::ffff:192.0.2.7", "192.0.2.7"},  // what a dual-stack socket reports for IPv4
      {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
      {"2001:DB8:1:2::9", "2001:db8:1:2::/64"},  // written another way, the same network
      {"::1", "::/64"},
      {"", "unknown"},
      {"proxy-gave-a-name", "proxy-gave-a-name"},
  };
  for (auto& c : cases) EXPECT_EQ(callerNetwork(c.address), c.network) << c.address;
}

}  // namespace
}  // namespace gallery::test
