/*
 * Picks the asset folder: one asked for by name wins or fails outright, then comes the installed
 * one, then the source tree's.
 */
#include "host/asset_dir.h"

namespace host {
namespace {

// Compares the folders on disk, not their spelling, so a symlink matches; an error, such as a
// missing path, counts as different.
bool sameDir(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

rt::Result<std::filesystem::path> findAssets(const std::string& asked, const std::filesystem::path& programDir,
                                             const std::filesystem::path& installedRelative,
                                             const SourceTree& source) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!asked.empty()) {
    if (fs::is_directory(asked, ec)) return fs::path(asked);
    return rt::Result<fs::path>::failure("--assets " + asked + ": no such folder");
  }
  fs::path installed = (programDir / installedRelative).lexically_normal();
  if (fs::is_directory(installed, ec)) return installed;
  // Only a program run from the build folder may fall back to the source tree.
  bool built = sameDir(programDir, source.buildDir);
  if (built && fs::is_directory(source.assets, ec)) return source.assets;
  return rt::Result<fs::path>::failure("no clip library: looked in " + installed.string() +
                                       (built ? " and " + source.assets.string() : std::string()));
}

}  // namespace host
