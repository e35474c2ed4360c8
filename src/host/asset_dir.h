#pragma once
// Where the clip library is: asked for on the command line, installed beside the program, or
// the source tree's when the program runs from its build directory.
#include <filesystem>
#include <string>

#include "runtime/result.h"

namespace host {

// The source tree's library, for the program that has not been installed.
struct SourceTree {
  std::filesystem::path buildDir;  // the directory the program is built into
  std::filesystem::path assets;    // the source tree's assets folder
};

// installedRelative is the library's place relative to the program's directory once installed
// (e.g. ../share/fetelune/assets). The source tree's library is taken only by a program that is
// still in its build directory: an installed copy on the machine it was built on must run from
// the installed tree, never quietly from a checkout that may have moved on.
rt::Result<std::filesystem::path> findAssets(const std::string& asked, const std::filesystem::path& programDir,
                                             const std::filesystem::path& installedRelative,
                                             const SourceTree& source);

}  // namespace host
