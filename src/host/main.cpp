// fetelune: the window host, or with --headless the scripted one (see README). What cannot run
// as asked is refused before anything loads; exit statuses are in host/exit_status.h.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/asset_dir.h"
#include "host/exit_status.h"
#include "host/headless_host.h"
#include "host/host_options.h"
#include "host/window_host.h"

int main(int argc, char** argv) {
  auto parsed = host::parseArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed) {
    std::fprintf(stderr, "fetelune: %s\n%s", parsed.error().c_str(), host::usageText());
    return host::EXIT_USAGE;
  }
  // Refers into parsed, which therefore has to live until main returns.
  const host::HostOptions& options = parsed.value();
  if (options.help) {
    std::fputs(host::usageText(), stdout);
    return host::EXIT_DONE;
  }
  if (options.version) {
    std::puts("fetelune " FETELUNE_VERSION);
    return host::EXIT_DONE;
  }
  // The script is read even for a window run, so a bad one is a usage error in either mode.
  auto script = host::loadScript(options);
  if (!script) {
    std::fprintf(stderr, "fetelune: %s\n", script.error().c_str());
    return host::EXIT_USAGE;
  }
  // Headless runs need no display, so they take the empty string and skip the check.
  if (std::string missing = options.headless ? "" : host::missingDisplay(); !missing.empty()) {
    std::fprintf(stderr, "fetelune: %s\n", missing.c_str());
    return host::EXIT_USAGE;
  }
  std::string programDir;
  // SDL may return null here, which leaves programDir empty; otherwise the string is the caller's
  // and goes back through SDL_free.
  if (char* base = SDL_GetBasePath()) {
    programDir = base;
    SDL_free(base);
  }
  auto assets = host::findAssets(options.assets, programDir, FETELUNE_INSTALLED_ASSETS,
                                 {FETELUNE_BUILD_DIR, FETELUNE_SOURCE_ASSETS});
  if (!assets) {
    std::fprintf(stderr, "fetelune: %s\n", assets.error().c_str());
    // A folder named in the options that fails is the caller's mistake; failing to find one
    // unasked is a failed run.
    return options.assets.empty() ? host::EXIT_RUN_FAILED : host::EXIT_USAGE;
  }
  // virtualClock is not named, so it keeps its default of true for the headless run; runWindow
  // turns it off in its own copy.
  host::SessionConfig config{.assets = assets.value(), .storage = options.storage, .seed = options.seed,
                            .server = options.server, .online = options.online, .pictures = options.pictures};
  // runWindow starts its own session, because the audio backend must be set before the library
  // loads. Starting one here first would be too early.
  if (!options.headless) return host::runWindow(config);
  auto session = host::startSession(config);
  if (!session) {
    std::fprintf(stderr, "fetelune: %s\n", session.error().c_str());
    return host::EXIT_RUN_FAILED;
  }
  return host::runHeadless(*session.value(), options, script.value());
}
