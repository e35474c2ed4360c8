/*
 * Keeps the question's state in the shell's HOME_SLOT, apart from the scene's own, so that asking
 * leaves the scene's state as it was.
 */
#include "games/shell/HomeDialog.h"

#include "games/shell/ScenePanels.h"
#include "games/shell/SubGameShell.h"

namespace {
constexpr const char* STATE_NONE = "none";
}

bool HomeDialog::asking() const { return _shell.stateIs(STATE_HOME, SubGameShell::HOME_SLOT); }

bool HomeDialog::shown() const {
  auto dialog = _shell.part("checkHome");
  // After a "no" the state is "none" at once, but the clip still fades; its alpha keeps this true
  // until it reaches 0.
  return !_shell.stateIs(STATE_NONE, SubGameShell::HOME_SLOT) ||
         (dialog && dialog->visible() && dialog->alpha() > 0);
}

bool HomeDialog::buttonRelease(const std::string& id, Press press) {
  const bool asks = asking();
  if (id == "btnHome") {
    // False hands the release back to the caller.
    if (asks || press.refused) return false;
    if (press.leaveSound) {
      _shell.sound().PlaySE(press.leaveSound);
      _shell.changeScene(SubGameShell::SCENE_TITLE);
      return true;
    }
    _shell.sound().PlaySE("button");
    _shell.changeState(STATE_HOME, true, SubGameShell::HOME_SLOT);
    fade(1);
  } else if (id == "btnHomeYes" && asks) {
    _shell.sound().PlaySE(_shell.table().homeYesSound);
    // The question is closed before the scene changes, so the title does not start with it still
    // open.
    _shell.changeState(STATE_NONE, false, SubGameShell::HOME_SLOT);
    _shell.changeScene(SubGameShell::SCENE_TITLE);
  } else if (id == "btnHomeNo" && asks) {
    fade(0);
    _shell.sound().PlaySE("button");
    _shell.changeState(STATE_NONE, false, SubGameShell::HOME_SLOT);
  } else {
    return false;
  }
  return true;
}

void HomeDialog::fade(double alpha) { panels::fade(_shell.part("checkHome"), alpha, panels::FADE_FRAMES); }
