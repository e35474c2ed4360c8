#pragma once
// The host with a window: the stage letterboxed in an SDL window at 24 fps on the wall clock,
// mouse and touch as the one pointer, keys, typed text, focus as activation, real sound.
#include "host/session.h"

namespace host {

// Starts the session (storage under the user's preferences unless config says otherwise) and
// runs it until the window closes or the Back key's default action ends it. The exit code.
int runWindow(SessionConfig config);

}  // namespace host
