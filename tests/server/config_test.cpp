// The server's options where a bad value would reach the wire: the proxy's media prefix goes into
// an answer's header, so anything but a plain /path/ is refused at start.
#include <gtest/gtest.h>

#include <stdexcept>

#include "config.h"

namespace gallery::test {
namespace {

TEST(Config, MediaAccelTakesOnlyAPlainPathBetweenSlashes) {
  std::vector<std::string> rest;
  EXPECT_EQ(parseConfig({"--data", "d", "--media-accel", "/_fetelune_media/"}, rest).mediaAccel, "/_fetelune_media/");
  EXPECT_EQ(parseConfig({"--data", "d"}, rest).mediaAccel, "");
  for (const char* bad : {"_media/", "/_media", "/", "/a b/", "/a\r\nX-Evil: 1/", "/a\n/"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(parseConfig({"--data", "d", "--media-accel", bad}, rest), std::invalid_argument);
  }
}

}  // namespace
}  // namespace gallery::test
