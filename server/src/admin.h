#pragma once
#include <string>
#include <vector>

#include "config.h"

namespace gallery {

// `fetelune-server admin ...`: the operator's commands. Returns the process exit code.
int runAdmin(const Config& cfg, const std::vector<std::string>& args);
extern const char* kAdminUsage;

}  // namespace gallery
