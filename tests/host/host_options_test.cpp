// The command line: every flag, and the messages for bad ones.
#include <gtest/gtest.h>

#include "host/host_options.h"

namespace host {
namespace {

// Passes argument lists straight to parseArgs, without starting the program, and checks either the
// options it returns or the exact error text. The result is tested for success before its value or
// error is read in most cases, so a wrong outcome stops the test there. Flags left out must give
// the defaults, some of which are empty optionals and one of which is set by the build.
TEST(HostOptions, DefaultsToTheWindow) {
  auto o = parseArgs({});
  ASSERT_TRUE(o) << o.error();
  EXPECT_FALSE(o.value().headless);
  EXPECT_EQ(o.value().out, ".");
  EXPECT_FALSE(o.value().frames);
  EXPECT_FALSE(o.value().seed);
  EXPECT_EQ(o.value().online, FETELUNE_ONLINE_DEFAULT != 0) << "the build's default";
  EXPECT_EQ(o.value().pictures, "") << "the desktop's pictures folder";
}

TEST(HostOptions, ReadsEveryFlag) {
  // The seed is 2^64 - 1, the largest unsigned 64-bit number, so it would not survive being read
  // through a signed or narrower type.
  auto o = parseArgs({"--headless", "--script", "a.script", "--frames", "120", "--storage", "/tmp/s",
                      "--seed", "18446744073709551615", "--out", "shots", "--assets", "lib",
                      "--server", "http://127.0.0.1:9000", "--offline", "--pictures", "/tmp/p"});
  ASSERT_TRUE(o) << o.error();
  const HostOptions& v = o.value();
  EXPECT_TRUE(v.headless);
  EXPECT_EQ(v.script, "a.script");
  EXPECT_EQ(v.frames, 120);
  EXPECT_EQ(v.storage, "/tmp/s");
  EXPECT_EQ(v.seed, 18446744073709551615u);
  EXPECT_EQ(v.out, "shots");
  EXPECT_EQ(v.assets, "lib");
  EXPECT_EQ(v.server, "http://127.0.0.1:9000");
  EXPECT_FALSE(v.online);
  EXPECT_EQ(v.pictures, "/tmp/p");
}

TEST(HostOptions, VersionAndHelpNeedNothingElse) {
  EXPECT_TRUE(parseArgs({"--version"}).value().version);
  EXPECT_TRUE(parseArgs({"--help"}).value().help);
  EXPECT_FALSE(parseArgs({"--help"}).value().version);
}

// Unlike --script and --frames, these two flags are accepted without --headless.
TEST(HostOptions, TheWindowTakesStorageAndSeedToo) {
  auto o = parseArgs({"--storage", "here", "--seed", "7"});
  ASSERT_TRUE(o) << o.error();
  EXPECT_EQ(o.value().storage, "here");
  EXPECT_EQ(o.value().seed, 7u);
}

TEST(HostOptions, BadFlagsSayWhatIsWrong) {
  struct Bad {
    std::vector<std::string> args;
    const char* error;
  };
  // Some rows turn on how words are paired. The "-1" after --frames is taken as its value and then
  // refused, not read as another flag; an empty value counts as a missing one; and --offline takes
  // no value, so the "yes" after it is judged as an option by itself. The port rows try both sides
  // of the range 1 to 65535, with 0 and 99999, and a colon with nothing after it.
  const Bad cases[] = {
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--headless", "--script", ""}, "--script needs a value"},
      {{"--headless", "--frames", "ten"}, "--frames wants a whole number of frames, not ten"},
      {{"--headless", "--frames", "-1"}, "--frames wants a whole number of frames, not -1"},
      {{"--headless", "--frames", "3.5"}, "--frames wants a whole number of frames, not 3.5"},
      {{"--seed", "-2"}, "--seed wants a whole number, not -2"},
      {{"--pictures"}, "--pictures needs a value"},
      {{"--offline", "yes"}, "unknown option yes"},
      {{"--script", "a.script"}, "--script and --frames belong to --headless runs"},
      {{"--frames", "3"}, "--script and --frames belong to --headless runs"},
      {{"--server", "notaurl"}, "--server notaurl: not an http:// or https:// address with a host"},
      {{"--server", "http://127.0.0.1:99999"},
       "--server http://127.0.0.1:99999: the port must be a number from 1 to 65535, not \"99999\""},
      {{"--server", "http://127.0.0.1:0"}, "--server http://127.0.0.1:0: the port must be a number from 1 to 65535, not \"0\""},
      {{"--server", "http://127.0.0.1:"}, "--server http://127.0.0.1:: the port must be a number from 1 to 65535, not \"\""},
      {{"--server", "http://127.0.0.1:80/sp/"}, "--server http://127.0.0.1:80/sp/: more than a scheme and host: \"/sp/\""},
  };
  for (const auto& c : cases) {
    auto o = parseArgs(c.args);
    // Shows the expected message if bad arguments were accepted, and leaves before error() is
    // asked of a successful result.
    ASSERT_FALSE(o) << c.error;
    EXPECT_EQ(o.error(), c.error);
  }
}

}  // namespace
}  // namespace host
