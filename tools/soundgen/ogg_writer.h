#pragma once
// Writes mono samples as an Ogg Vorbis file, atomically (a temporary file in the same folder,
// renamed over the old one).
#include <cstdint>
#include <string>

#include "synth.h"

namespace soundgen {

// quality from -0.1 (smallest) to 1 (best); serial fixes the stream number so files repeat.
// Returns "" on success, else what went wrong.
std::string writeOgg(const std::string& path, const Samples& samples, float quality,
                     std::uint32_t serial);

}  // namespace soundgen
