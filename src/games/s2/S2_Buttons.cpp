// The game's buttons, from the chocolate on: each acts only in its phase and step.
#include "framework/CButton.h"
#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"

using namespace s2step;

namespace {

void show(const std::shared_ptr<rt::DisplayObject>& part, bool shown) {
  if (part) part->setVisible(shown);
}

}  // namespace

bool S2_Sub::Buttons(CButton& button) {
  const std::string& id = button.id();
  // Two levels of state meet here: the scene's state is the phase, while the plain stateIs tests
  // this object's step within it.
  const auto phaseIs = [this](const char* phase) { return app->stateIs(phase); };
  const bool asking = phaseIs(s2phase::CHOCO) || phaseIs(s2phase::DECO);
  const char* effect = nullptr;
  bool handled = true;
  if (id == "btnOK" && ((phaseIs(s2phase::CHOCO) && stateIs(NONE)) || phaseIs(s2phase::DECO))) {
    show(part("decoCheck"), true);
    changeState(CHECK);
    effect = "button";
  } else if (id == "btnOK" && phaseIs(s2phase::CHOCO) && stateIs(WINDOW)) {
    // The same button closes an open puff window; the question comes only when no window is open.
    closeWindow();
    effect = "button";
  } else if (id == "btnOK" && phaseIs(s2phase::PLACE)) {
    GotoDeco();
    effect = "button";
  } else if (id == "btnOK" && phaseIs(s2phase::BG)) {
    GotoFinish();
    effect = "fanfare";
  } else if (id == "btnYes" && asking && stateIs(CHECK)) {
    // One question serves both phases, so the phase decides where Yes leads. No just hides it and
    // returns to NONE.
    if (phaseIs(s2phase::CHOCO))
      GotoPlace();
    else
      GotoBg();
    effect = "scene";
  } else if (id == "btnNo" && asking && stateIs(CHECK)) {
    show(part("decoCheck"), false);
    changeState(NONE);
    effect = "button";
  } else if ((id == "btnUndo" || id == "btnRedo") && phaseIs(s2phase::CHOCO) && stateIs(WINDOW)) {
    // Whole layers: the topmost stroke off the open puff, or the last one taken off back on top.
    if (id == "btnUndo")
      _layer->undo();
    else
      _layer->redo();
    effect = id == "btnUndo" ? "remove" : "put";
    // The sound is played, yet the call returns false, unlike the other buttons that play one.
    handled = false;
  } else if ((id == "btnRight" || id == "btnLeft") && phaseIs(s2phase::BG)) {
    showBg(id == "btnRight" ? _index + 1 : _index - 1);
    // Returns before the shared PlaySE, so no sound is played here; the last branch does so too,
    // as it has no effect to play.
    return false;
  } else {
    return false;
  }
  sound().PlaySE(effect);
  return handled;
}
