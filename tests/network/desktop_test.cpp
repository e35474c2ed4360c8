// What the grown-ups' part asks of the desktop: where the user's pictures folder is, and printing
// through the desktop's print command, started without a shell.
#include "runtime/desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "recording_program.h"

namespace {

namespace fs = std::filesystem;

// A user-dirs.dirs as xdg-user-dirs-update writes it, around the pictures line of a case.
struct PicturesCase {
  const char* name;
  const char* line;  // the file's pictures line; nullptr: no file
  bool configHome;   // XDG_CONFIG_HOME names the folder of the file (else ~/.config holds it)
  bool home;         // HOME is set
  const char* expected;  // relative to the case's home, "~" the home itself, "" none
};

TEST(PicturesDirectory, FollowsUserDirsElseTheHomeFolder) {
  const PicturesCase cases[] = {
      {"home relative", R"(XDG_PICTURES_DIR="$HOME/Bilder")", false, true, "Bilder"},
      {"absolute", R"(XDG_PICTURES_DIR="/srv/photos")", false, true, "/srv/photos"},
      {"in XDG_CONFIG_HOME", R"(XDG_PICTURES_DIR="$HOME/Pictures")", true, true, "Pictures"},
      {"commented out", R"(# XDG_PICTURES_DIR="$HOME/Old")", false, true, "~"},
      {"no pictures line", R"(XDG_MUSIC_DIR="$HOME/Music")", false, true, "~"},
      {"not closed", R"(XDG_PICTURES_DIR="$HOME/Pictures)", false, true, "~"},
      {"no file", nullptr, false, true, "~"},
      {"no home", nullptr, false, false, ""},
  };
  for (const auto& c : cases) {
    const fs::path home = fs::temp_directory_path() / ("fetelune_home_" + std::to_string(::getpid()));
    const fs::path config = c.configHome ? home / "elsewhere" : home / ".config";
    fs::create_directories(config);
    if (c.line) std::ofstream(config / "user-dirs.dirs") << "# made by a test\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" << c.line << "\n";
    std::map<std::string, std::string> env;
    if (c.home) env["HOME"] = home.string();
    if (c.configHome) env["XDG_CONFIG_HOME"] = config.string();
    const fs::path got = rt::desktopPicturesDirectory([&](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
    const std::string expected = c.expected;
    if (expected.empty()) {
      EXPECT_TRUE(got.empty()) << c.name;
    } else if (expected == "~") {
      EXPECT_EQ(got, home) << c.name;
    } else {
      EXPECT_EQ(got, expected.front() == '/' ? fs::path(expected) : (home / expected).lexically_normal()) << c.name;
    }
    fs::remove_all(home);
  }
}

TEST(PicturesDirectory, AHostsChoiceWinsUntilCleared) {
  rt::setPicturesDirectory("/tmp/kept-here");
  EXPECT_EQ(rt::picturesDirectory(), fs::path("/tmp/kept-here"));
  rt::setPicturesDirectory({});
  EXPECT_NE(rt::picturesDirectory(), fs::path("/tmp/kept-here"));
}

class SystemPrinterTest : public ::testing::Test {
 protected:
  nettest::RecordingProgram lp{"lp"};
};

// Whatever a file is called, the print command gets "--" and the file's whole path as one
// argument, and no shell reads it.
TEST_F(SystemPrinterTest, TheFileIsOneArgumentAfterTheOptionsEnd) {
  const fs::path file = lp.dir / "-d evil $(touch fetelune-pwned);`id` 'a\"b.png";
  std::ofstream(file) << "png";
  rt::SystemPrinter printer(lp.program.string());
  EXPECT_TRUE(printer.available());
  auto status = printer.print(file);
  ASSERT_TRUE(status.valid());
  ASSERT_EQ(status.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(status.get(), 0);
  EXPECT_EQ(lp.argsWritten(), "2\n--\n" + file.string() + "\n");
  EXPECT_FALSE(fs::exists("fetelune-pwned"));
}

TEST_F(SystemPrinterTest, TheCommandsRefusalComesBackAsItsStatus) {
  std::ofstream(lp.program) << "#!/bin/sh\necho 'lp: No default destination.' >&2\nexit 1\n";
  const fs::path file = lp.dir / "cake.png";
  std::ofstream(file) << "png";
  auto status = rt::SystemPrinter(lp.program.string()).print(file);
  ASSERT_TRUE(status.valid());
  ASSERT_EQ(status.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(status.get(), 1);
}

TEST_F(SystemPrinterTest, NoCommandOrNoFileSendsNothing) {
  rt::SystemPrinter missing((lp.dir / "no-such-lp").string());
  EXPECT_FALSE(missing.available());
  EXPECT_FALSE(rt::SystemPrinter("fetelune-no-such-print-command").available());
  rt::SystemPrinter printer(lp.program.string());
  EXPECT_FALSE(printer.print(lp.dir / "gone.png").valid());
  EXPECT_FALSE(printer.print(lp.dir).valid()) << "a folder is not a picture";
  EXPECT_FALSE(lp.ran());
}

TEST(RecordingPrinter, KeepsWhatItWasGivenOrRefusesWithoutAPrinter) {
  rt::RecordingPrinter printer;
  auto status = printer.print("/a.png");
  ASSERT_TRUE(status.valid());
  EXPECT_EQ(status.get(), 0);
  EXPECT_EQ(printer.printed(), std::vector<fs::path>{"/a.png"});
  rt::RecordingPrinter none(false);
  EXPECT_FALSE(none.available());
  EXPECT_FALSE(none.print("/a.png").valid());
  EXPECT_TRUE(none.printed().empty());
}

}  // namespace
