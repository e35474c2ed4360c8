#include "host/headless_host.h"

#include <cstdio>

#include "host/input_script.h"
#include "host/script_replay.h"

namespace host {

int runHeadless(Session& session, const HostOptions& options) {
  std::vector<ScriptCommand> script;
  if (!options.script.empty()) {
    auto read = readScript(options.script);
    if (!read) {
      std::fprintf(stderr, "fetelune: %s\n", read.error().c_str());
      return 1;
    }
    script = std::move(read).value();
  }
  int frames = framesToRun(options.frames, script);
  auto result = replay(*session.player, script, frames, options.out);
  if (!result) {
    std::fprintf(stderr, "fetelune: %s: %s\n", options.script.c_str(), result.error().c_str());
    return 1;
  }
  const ReplayResult& r = result.value();
  for (const auto& shot : r.screenshots) std::printf("screenshot %s\n", shot.string().c_str());
  if (r.endedByBack) {
    std::printf("the Back key ended the run after frame %d\n", r.framesRun);
  } else if (r.endedByApp) {
    std::printf("the app ended itself after frame %d\n", r.framesRun);
  } else if (!script.empty() && script.back().frame > r.framesRun) {
    std::fprintf(stderr, "fetelune: the script goes on past frame %d, where the run ended\n", r.framesRun);
  }
  return 0;
}

}  // namespace host
