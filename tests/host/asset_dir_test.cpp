// Finding the clip library: asked for, installed beside the program, or the source tree's (only
// for the program still in its build directory).
#include <gtest/gtest.h>

#include "host/asset_dir.h"
#include "temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Lays out a temporary tree in which findAssets has to choose a clip library folder: an install
// prefix with a program folder, and a source tree with its build folder. The tests pass one of the
// two program folders and compare the folder chosen or the error given. The installed library's
// folder is not created here, so a test that wants it makes it itself.
class AssetDir : public ::testing::Test {
 protected:
  AssetDir() {
    fs::create_directories(bin);
    fs::create_directories(build);
    fs::create_directories(source);
  }
  // Members are initialised in this order, so root must stand before the paths built on it, and
  // build and source before tree; the constructor body then finds them all ready.
  testing::TempDir root;
  fs::path bin = root.path() / "prefix/bin";
  fs::path installed = root.path() / "prefix/share/fetelune/assets";
  fs::path source = root.path() / "src/assets";
  fs::path build = root.path() / "src/build/host";
  const fs::path relative = "../share/fetelune/assets";
  SourceTree tree{build, source};
};

TEST_F(AssetDir, PrefersTheInstalledLibraryToTheSourceTree) {
  EXPECT_EQ(findAssets("", build, relative, tree).value(), source);
  EXPECT_EQ(findAssets("", root.path() / "src/build/host/.", relative, tree).value(), source);
  // From src/build/host the relative path leads to src/build/share/fetelune/assets; once that
  // folder exists, it wins over the source tree's.
  fs::path besideBuild = (build / relative).lexically_normal();
  fs::create_directories(besideBuild);
  EXPECT_EQ(findAssets("", build, relative, tree).value(), besideBuild);
  fs::create_directories(installed);
  EXPECT_EQ(findAssets("", bin, relative, tree).value(), installed);
}

TEST_F(AssetDir, AnInstalledProgramNeverFallsBackOnTheSourceTree) {
  auto none = findAssets("", bin, relative, tree);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "no clip library: looked in " + installed.string());
}

TEST_F(AssetDir, AnAskedFolderWinsAndMustExist) {
  EXPECT_EQ(findAssets(source.string(), bin, relative, {build, "/nowhere"}).value(), source);
  auto missing = findAssets((root.path() / "nope").string(), bin, relative, tree);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "--assets " + (root.path() / "nope").string() + ": no such folder");
}

TEST_F(AssetDir, NoLibraryAnywhereSaysWhereItLooked) {
  auto none = findAssets("", build, relative, {build, root.path() / "gone"});
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().find((build / relative).lexically_normal().string()), std::string::npos) << none.error();
  EXPECT_NE(none.error().find((root.path() / "gone").string()), std::string::npos) << none.error();
}

}  // namespace
}  // namespace host
