#pragma once
// Plays an input script on a player, frame by frame: the input of frame N reaches the stage just
// before its tick, and the screenshots of frame N are taken just after it.
#include <filesystem>
#include <optional>
#include <vector>

#include "host/input_script.h"
#include "runtime/player.h"
#include "runtime/result.h"

namespace host {

struct ReplayResult {
  int framesRun = 0;
  bool endedByBack = false;  // the Back key's default action ended the run early
  bool endedByApp = false;   // the app asked to end
  std::vector<std::filesystem::path> screenshots;
};

// The frames a run lasts: as asked, else up to the script's last line, else one second.
int framesToRun(std::optional<int> asked, const std::vector<ScriptCommand>& script);

// Runs frames 1..frames. Screenshot names are relative to outDir. A screenshot that cannot be
// written ends the run with an error naming the script line.
rt::Result<ReplayResult> replay(rt::Player& player, const std::vector<ScriptCommand>& script,
                                int frames, const std::filesystem::path& outDir);

}  // namespace host
