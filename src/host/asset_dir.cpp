#include "host/asset_dir.h"

namespace host {

rt::Result<std::filesystem::path> findAssets(const std::string& asked, const std::filesystem::path& programDir,
                                             const std::filesystem::path& installedRelative,
                                             const std::filesystem::path& sourceAssets) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!asked.empty()) {
    if (fs::is_directory(asked, ec)) return fs::path(asked);
    return rt::Result<fs::path>::failure("--assets " + asked + ": no such folder");
  }
  fs::path installed = (programDir / installedRelative).lexically_normal();
  if (fs::is_directory(installed, ec)) return installed;
  if (fs::is_directory(sourceAssets, ec)) return sourceAssets;
  return rt::Result<fs::path>::failure("no clip library: looked in " + installed.string() + " and " +
                                       sourceAssets.string());
}

}  // namespace host
