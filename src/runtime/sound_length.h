#pragma once
// The length of a sound file from its headers, without decoding the samples: what the silent
// audio backend needs to end each channel exactly when the real one would.
#include <string_view>

#include "runtime/result.h"

namespace rt {

// Milliseconds of sound in a WAV (PCM or float) or Ogg Vorbis file; a failure names what is wrong.
Result<double> soundLengthMs(std::string_view bytes);

}  // namespace rt
