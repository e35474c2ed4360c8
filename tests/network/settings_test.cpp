// Settings: built-in addresses on the local server, and --server moving all of them at once.
#include "network/Settings.h"

#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // Settings are static and outlive the fixture, so an origin set by one test would otherwise show
  // up in the next.
  void TearDown() override { Settings::resetToDefaults(); }
};

TEST_F(SettingsTest, DefaultsPointAtTheLocalServer) {
  EXPECT_EQ(Settings::serverURL(), "http://127.0.0.1:8642/sp/app/platebook/");
  EXPECT_EQ(Settings::localServerURL(), "http://127.0.0.1:8642/app/platebook/");
  EXPECT_EQ(Settings::mediaURL(), "http://127.0.0.1:8642/media/");
  EXPECT_EQ(Settings::prizeURL(), "http://127.0.0.1:8642/gallery/");
  EXPECT_EQ(Settings::adBaseURL(), "http://127.0.0.1:8642");
}

TEST_F(SettingsTest, ServerReplacesSchemeAndHostOfEveryAddress) {
  // Accepted origins come back without a trailing slash, since every path appended below begins
  // with one. Ports run from 1 to 65535: 65535 passes, while 0, 65536, an empty port and trailing
  // letters are refused, as are paths, queries and schemes other than http and https.
  struct Case {
    const char* given;
    const char* origin;  // nullptr: refused
  } cases[] = {
      {"http://127.0.0.1:5000", "http://127.0.0.1:5000"},
      {"https://gallery.example/", "https://gallery.example"},
      {"http://[::1]:9000", "http://[::1]:9000"},
      {"http://user@127.0.0.1:65535", "http://user@127.0.0.1:65535"},
      {"http://127.0.0.1:5000/other/path", nullptr},
      {"http://127.0.0.1:65536", nullptr},
      {"http://127.0.0.1:0", nullptr},
      {"http://127.0.0.1:", nullptr},
      {"http://127.0.0.1:-80", nullptr},
      {"http://127.0.0.1:80x", nullptr},
      {"http://[::1]:99999", nullptr},
      {"http://127.0.0.1:5000?x=1", nullptr},
      {"ftp://127.0.0.1", nullptr},
      {"127.0.0.1:5000", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    // Starting each case from the defaults makes a refusal visible: the origin must still be
    // DEFAULT_ORIGIN, not the one an earlier case set.
    Settings::resetToDefaults();
    EXPECT_EQ(Settings::setServer(c.given), c.origin != nullptr) << c.given;
    std::string origin = c.origin ? c.origin : std::string(Settings::DEFAULT_ORIGIN);
    EXPECT_EQ(Settings::origin(), origin) << c.given;
    // Each address is checked after refusals too, so a half-applied change would fail here.
    EXPECT_EQ(Settings::serverURL(), origin + "/sp/app/platebook/") << c.given;
    EXPECT_EQ(Settings::mediaURL(), origin + "/media/") << c.given;
    EXPECT_EQ(Settings::prizeURL(), origin + "/gallery/") << c.given;
    EXPECT_EQ(Settings::adBaseURL(), origin) << c.given;
  }
}

}  // namespace
