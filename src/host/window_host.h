#pragma once
// The host with a window: the stage letterboxed in an SDL window at 24 fps on the wall clock,
// mouse and touch as the one pointer, keys, typed text, focus as activation, real sound.
#include <string>

#include "host/session.h"

namespace host {

// Why there is no display to open a window on, before SDL is asked: "" when DISPLAY or
// WAYLAND_DISPLAY names one, or SDL_VIDEODRIVER asks for a driver of its own.
std::string missingDisplay();

// Starts the session (storage under the user's preferences unless config says otherwise) and
// runs it until the window closes or the Back key's default action ends it. The exit status: a
// display SDL cannot open, or only its invisible drivers, is "no display" like missingDisplay().
int runWindow(SessionConfig config);

}  // namespace host
