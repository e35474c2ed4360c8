#pragma once
// The host with no window: the virtual clock, input from a script, screenshots as PNG files.
#include "host/host_options.h"
#include "host/session.h"

namespace host {

// Runs the session as the options say; prints what it wrote. Returns the process's exit code.
int runHeadless(Session& session, const HostOptions& options);

}  // namespace host
