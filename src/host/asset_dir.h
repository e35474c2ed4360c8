#pragma once
// Where the clip library is: asked for on the command line, installed beside the program, or
// the source tree's when the program runs from its build directory.
#include <filesystem>
#include <string>

#include "runtime/result.h"

namespace host {

// installedRelative is the library's place relative to the program's directory once installed
// (e.g. ../share/fetelune/assets); sourceAssets the source tree's assets folder.
rt::Result<std::filesystem::path> findAssets(const std::string& asked, const std::filesystem::path& programDir,
                                             const std::filesystem::path& installedRelative,
                                             const std::filesystem::path& sourceAssets);

}  // namespace host
