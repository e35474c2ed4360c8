#pragma once
// Screenshots: the stage drawn into a frame and written as a PNG file.
#include <filesystem>
#include <string_view>

#include "runtime/result.h"
#include "runtime/stage.h"

namespace host {

rt::Status writeScreenshot(const rt::Stage& stage, const std::filesystem::path& file);

// Writes to a temporary file beside the target, then renames it over the target, so that a
// reader never sees half a file. Creates missing parent directories.
rt::Status writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace host
