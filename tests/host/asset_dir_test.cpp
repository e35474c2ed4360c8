// Finding the clip library: asked for, installed beside the program, or the source tree's.
#include <gtest/gtest.h>

#include "host/asset_dir.h"
#include "temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

class AssetDir : public ::testing::Test {
 protected:
  AssetDir() {
    fs::create_directories(root.path() / "prefix/bin");
    fs::create_directories(source);
  }
  testing::TempDir root;
  fs::path bin = root.path() / "prefix/bin";
  fs::path installed = root.path() / "prefix/share/fetelune/assets";
  fs::path source = root.path() / "src/assets";
  const fs::path relative = "../share/fetelune/assets";
};

TEST_F(AssetDir, PrefersTheInstalledLibraryToTheSourceTree) {
  EXPECT_EQ(findAssets("", bin, relative, source).value(), source);
  fs::create_directories(installed);
  EXPECT_EQ(findAssets("", bin, relative, source).value(), installed);
}

TEST_F(AssetDir, AnAskedFolderWinsAndMustExist) {
  EXPECT_EQ(findAssets(source.string(), bin, relative, "/nowhere").value(), source);
  auto missing = findAssets((root.path() / "nope").string(), bin, relative, source);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "--assets " + (root.path() / "nope").string() + ": no such folder");
}

TEST_F(AssetDir, NoLibraryAnywhereSaysWhereItLooked) {
  auto none = findAssets("", bin, relative, root.path() / "gone");
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().find(installed.string()), std::string::npos) << none.error();
  EXPECT_NE(none.error().find((root.path() / "gone").string()), std::string::npos) << none.error();
}

}  // namespace
}  // namespace host
