/*
 * Drives a player from a list of commands without any window. For each frame, replay picks out
 * that frame's commands, feeds the inputs to the stage, ticks the player and then writes the
 * requested screenshots. Either the Back key or the app itself can end the run early, and the
 * result records which.
 */
#include "host/script_replay.h"

#include <cstdio>

#include "host/screenshot.h"
#include "runtime/clock.h"
#include "runtime/system.h"

namespace host {
namespace {

using Action = ScriptCommand::Action;

// Feeds one input command; false when the Back key's default action asks the app to end.
bool feed(rt::Stage& stage, const ScriptCommand& c) {
  switch (c.action) {
    case Action::Down: stage.pointerPress(c.x, c.y); break;
    case Action::Move: stage.pointerMove(c.x, c.y); break;
    case Action::Up: stage.pointerRelease(c.x, c.y); break;
    case Action::Key: {
      bool proceed = stage.keyPress(c.keyCode);
      stage.keyRelease(c.keyCode);
      // keyPress returning false means the default action was prevented, so Back ends the run only
      // when it returns true. The release has been delivered by then in both cases.
      if (proceed && c.keyCode == rt::keys::BACK) return false;
      break;
    }
    case Action::Text: stage.typeText(c.text); break;
    case Action::Deactivate: stage.deactivate(); break;
    case Action::Activate: stage.activate(); break;
    case Action::Gesture: {
      // A whole gesture in one event, about the pointer.
      rt::GestureEvent e(c.text, rt::GesturePhase::All);
      e.stageX = stage.pointer().x;
      e.stageY = stage.pointer().y;
      // The same two numbers serve as scale factors, an angle in x alone, or offsets, depending on
      // the gesture's type.
      if (c.text == rt::events::GESTURE_ZOOM) e.scaleX = c.x, e.scaleY = c.y;
      if (c.text == rt::events::GESTURE_ROTATE) e.rotation = c.x;
      if (c.text == rt::events::GESTURE_PAN) e.offsetX = c.x, e.offsetY = c.y;
      stage.gesture(e);
      break;
    }
    // replay handles shots itself after the tick and does not pass them here.
    case Action::Shot: break;
  }
  return true;
}

std::filesystem::path shotPath(const ScriptCommand& c, const std::filesystem::path& outDir) {
  if (!c.text.empty()) return outDir / c.text;
  char name[32];
  // Frame 12 without a name becomes frame-0012.png.
  std::snprintf(name, sizeof name, "frame-%04d.png", c.frame);
  return outDir / name;
}

}  // namespace

int framesToRun(std::optional<int> asked, const std::vector<ScriptCommand>& script) {
  if (asked) return *asked;
  // Taking the last command's frame as the length relies on the script being in frame order.
  return script.empty() ? int(rt::FRAME_RATE) : script.back().frame;
}

rt::Result<ReplayResult> replay(rt::Player& player, const std::vector<ScriptCommand>& script,
                                int frames, const std::filesystem::path& outDir) {
  ReplayResult result;
  auto next = script.begin();
  for (int frame = 1; frame <= frames; ++frame) {
    // [next, end) covers this frame's commands, which needs ascending frames starting at 1. With
    // commands at 1, 3, 3, frame 2 gets an empty range and frame 3 gets two.
    auto end = next;
    while (end != script.end() && end->frame == frame) ++end;
    for (auto c = next; c != end; ++c) {
      if (c->action != Action::Shot && !feed(player.stage(), *c)) {
        result.endedByBack = true;
        // Returns before the tick, so Back in frame 5 leaves framesRun at 4 and drops the rest of
        // that frame's commands.
        return result;
      }
    }
    player.tick();
    result.framesRun = frame;
    // Checked before the screenshots: the frame in which the app exits counts as run, but its
    // shots are not taken.
    if (rt::exitRequested()) {
      result.endedByApp = true;
      return result;
    }
    for (auto c = next; c != end; ++c) {
      if (c->action != Action::Shot) continue;
      auto path = shotPath(*c, outDir);
      if (auto s = writeScreenshot(player.stage(), path); !s)
        return rt::Result<ReplayResult>::failure(c->where() + ": " + s.error());
      result.screenshots.push_back(path);
    }
    next = end;
  }
  return result;
}

}  // namespace host
