/*
 * Checks a script before a run and then replays it without a window. loadScript() rejects a
 * screenshot that the frame count would cut off, and runHeadless() makes the same check against
 * the frames really run, since a run can end early. Results go to stdout, problems to stderr.
 */
#include "host/headless_host.h"

#include <cstdio>

#include "host/exit_status.h"
#include "host/script_replay.h"

namespace host {

rt::Result<std::vector<ScriptCommand>> loadScript(const HostOptions& options) {
  // With no script named, the run simply has no commands.
  if (options.script.empty()) return std::vector<ScriptCommand>{};
  auto script = readScript(options.script);
  if (!script) return script;
  int frames = framesToRun(options.frames, script.value());
  if (const ScriptCommand* shot = firstShotAfter(script.value(), frames))
    return rt::Result<std::vector<ScriptCommand>>::failure(
        shot->where() + ": the screenshot at frame " + std::to_string(shot->frame) + " is never taken: --frames " +
        std::to_string(frames) + " ends the run before it");
  return script;
}

int runHeadless(Session& session, const HostOptions& options, const std::vector<ScriptCommand>& script) {
  int frames = framesToRun(options.frames, script);
  auto result = replay(*session.player, script, frames, options.out);
  if (!result) {
    std::fprintf(stderr, "fetelune: %s\n", result.error().c_str());
    return EXIT_RUN_FAILED;
  }
  const ReplayResult& r = result.value();
  for (const auto& shot : r.screenshots) std::printf("screenshot %s\n", shot.string().c_str());
  if (r.endedByBack) {
    std::printf("the Back key ended the run after frame %d\n", r.framesRun);
  } else if (r.endedByApp) {
    // Leftover commands only earn a warning, and only when neither Back nor the app ended the run;
    // the exit status stays as it is.
    std::printf("the app ended itself after frame %d\n", r.framesRun);
  } else if (!script.empty() && script.back().frame > r.framesRun) {
    std::fprintf(stderr, "fetelune: the script goes on past frame %d, where the run ended\n", r.framesRun);
  }
  // This applies however the run ended: a shot at frame 40 fails a run that stopped after frame
  // 30.
  if (const ScriptCommand* shot = firstShotAfter(script, r.framesRun)) {
    std::fprintf(stderr, "fetelune: %s: the screenshot at frame %d was not taken: the run ended after frame %d\n",
                 shot->where().c_str(), shot->frame, r.framesRun);
    return EXIT_RUN_FAILED;
  }
  return EXIT_DONE;
}

}  // namespace host
