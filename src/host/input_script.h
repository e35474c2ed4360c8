#pragma once
// Input scripts for headless runs: one command a line, at a frame number.
//   12 down 384 512      pointer pressed at a stage point
//   13 move 390 520      pointer moved
//   14 up 390 520        pointer released
//   20 key back          a key pressed and released (back, enter, backspace, left, up, right,
//                        down, a letter or digit, or a key code)
//   30 text "はなこ"     typed text (quoted; \" \\ \n inside)
//   35 deactivate        the app loses focus; "activate" brings it back
//   40 shot title.png    a screenshot after the frame (no name: frame-0040.png)
//   50 gesture zoom 1.2  a whole two-finger gesture: zoom SX [SY], rotate DEGREES, pan DX DY
// Blank lines and lines starting with # (whatever follow) are skipped. Frame numbers start at 1
// and never go back.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace host {

struct ScriptCommand {
  enum class Action { Down, Move, Up, Key, Text, Deactivate, Activate, Shot, Gesture };
  std::string source;  // the script's name, for messages
  int line = 0;        // in the script, from 1
  int frame = 0;  // from 1
  Action action = Action::Down;
  double x = 0, y = 0;  // Down, Move, Up; Gesture: the zoom's factors, the turn (x), the pan's offsets
  int keyCode = 0;      // Key
  std::string text;     // Text: what is typed; Shot: the file name ("" for the default); Gesture: the event type

  // "source:line", which begins every message about this line.
  std::string where() const { return source + ":" + std::to_string(line); }
};

// The whole script, or the first problem as "source:line: what is wrong".
rt::Result<std::vector<ScriptCommand>> parseScript(std::string_view text, const std::string& source);
// The same for a file; a missing file or a folder is "path: what is wrong".
rt::Result<std::vector<ScriptCommand>> readScript(const std::string& path);

// The first screenshot after the given frame, or null: a run that ends there never takes it.
const ScriptCommand* firstShotAfter(const std::vector<ScriptCommand>& script, int frame);

}  // namespace host
