// The cream phase: a cream chosen from the scrolling menu fills each puff; a puff keeps the cream
// it was filled with.
#include <string>

#include "core/SoundManager.h"
#include "framework/ClipPart.h"
#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"

using namespace s2step;

// The chosen cream and the strip's glide start from zero here because both fields are shared with
// other phases, which may leave their own values in them.
void S2_Sub::GotoCream() {
  mainClip()->gotoAndPlay(s2phase::CREAM);
  changePhase(s2phase::CREAM);
  changeState(NONE);
  _index = 0;
  _velocity = 0;
}

void S2_Sub::UpdateCream() {
  auto menu = part<rt::MovieClip>("creamMenu");
  if (!menu) return;
  // Runs in each step, the drag included, so a touch on the strip has to zero _velocity or the old
  // flick would go on under the finger.
  glideStrip(*menu);
  const rt::Point at = app->mousePos();
  if (stateIs(NONE)) {
    int full = 0;
    for (int n = 0; n < PUFF_NUM; ++n)
      if (auto puff = part<rt::MovieClip>("puffs.puff" + std::to_string(n)); puff && puff->currentLabel() == "full")
        ++full;
    if (full == PUFF_NUM) {
      changeState(END);
      sound().PlaySE("finish");
      return;
    }
    if (app->mouseRelease()) FillPuffAt(at);
    if (app->mouseTrigger() && isOn(menu.get(), at)) {
      _tmpIndex = itemUnder(*menu, CREAM_NUM);
      _velocity = 0;
      hideGuide("swipeGuide2");
      changeState(SCROLL);
    }
  } else if (stateIs(SCROLL)) {
    dragStrip(*menu, Arrows{"btnRight", "btnLeft"});
    if (!app->mouseRelease()) return;
    // _tmpIndex was taken at the press; -1, a press between items, goes to the flick branch, as
    // does a drag.
    if (_tmpIndex >= 0 && tapped()) {
      _index = _tmpIndex;
      // Clip frames count from 1, so cream 0 is frame 1.
      menu->gotoAndStop(1 + _index);
      sound().PlaySE("button");
    } else {
      _velocity = app->mouseFlickVel().x;
    }
    changeState(NONE);
  } else if (stateIs(END)) {
    if (app->mouseRelease() || stateFrame() > 0) GotoChoco();
  }
}

// The first empty puff under the pointer takes the cream chosen now, for good.
void S2_Sub::FillPuffAt(rt::Point at) {
  for (int n = 0; n < PUFF_NUM; ++n) {
    auto puff = part<rt::MovieClip>("puffs.puff" + std::to_string(n));
    // A puff off frame 1 is filled or being filled, so it is skipped and keeps its cream.
    if (!puff || puff->currentFrame() != 1 || !isOn(puff.get(), at)) continue;
    if (auto cream = puff->child<rt::MovieClip>("cream")) cream->gotoAndStop(1 + _index);
    puff->gotoAndPlay(SQUEEZE);
    hideGuide("tapGuide" + std::to_string(n));
    sound().PlaySE("put");
    return;
  }
}
