#pragma once
// Sound through SDL_mixer, for the window host: the device's own format, one mixer channel per
// voice, channel ends handed from the audio thread to the main thread.
#include <memory>

#include "runtime/audio.h"

namespace rt {

// Opens the default audio device (SDL's audio subsystem is started here). Null, with a trace
// line, when there is no device or one is already open: the host then keeps the silent backend.
std::unique_ptr<AudioBackend> openSdlAudio();

}  // namespace rt
