#pragma once
// The host with no window: the virtual clock, input from a script, screenshots as PNG files.
#include <vector>

#include "host/host_options.h"
#include "host/input_script.h"
#include "host/session.h"

namespace host {

// The script the options name (none: no input), checked before anything starts: a failure is
// "FILE: ..." or "FILE:LINE: ...", also for a screenshot after the frames asked for.
rt::Result<std::vector<ScriptCommand>> loadScript(const HostOptions& options);

// Runs the session on the script as the options say; prints what it wrote. The exit status: a
// screenshot not written, or not reached because the run ended early, fails the run.
int runHeadless(Session& session, const HostOptions& options, const std::vector<ScriptCommand>& script);

}  // namespace host
