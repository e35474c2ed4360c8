#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// For the fuzz targets: a broken property stops the run with its reason.
inline int require(const std::string& broken) {
  if (broken.empty()) return 0;
  std::fprintf(stderr, "%s\n", broken.c_str());
  std::abort();
}

}  // namespace fuzz
