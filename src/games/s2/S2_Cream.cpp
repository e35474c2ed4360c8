// The cream phase: a cream chosen from the scrolling menu fills each puff; a puff keeps the cream
// it was filled with.
#include <string>

#include "core/SoundManager.h"
#include "framework/ClipPart.h"
#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"
#include "utils/ScrollStrip.h"

using namespace s2step;

namespace {

// Glides where it is let go, and slows after each frame's move.
constexpr ScrollStrip CREAM_STRIP(768, ScrollStrip::Slowing::AfterMove);

}  // namespace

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
  CREAM_STRIP.coast(*menu, _velocity);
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
      _tmpIndex = -1;
      for (int j = 0; j < CREAM_NUM && _tmpIndex < 0; ++j)
        if (isOn(menu->getChildByName("item" + std::to_string(j)).get(), at)) _tmpIndex = j;
      _velocity = 0;
      hideGuide("swipeGuide2");
      changeState(SCROLL);
    }
  } else if (stateIs(SCROLL)) {
    double dx = app->mouseVel().x;
    if (isOn(part("btnRight").get(), at)) dx -= SCROLL_SPEED;
    if (isOn(part("btnLeft").get(), at)) dx += SCROLL_SPEED;
    CREAM_STRIP.follow(*menu, dx);
    if (!app->mouseRelease()) return;
    if (_tmpIndex >= 0 && app->isTap(CSceneFrame::TapDistance::FromStart)) {
      _index = _tmpIndex;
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
    if (!puff || puff->currentFrame() != 1 || !isOn(puff.get(), at)) continue;
    if (auto cream = puff->child<rt::MovieClip>("cream")) cream->gotoAndStop(1 + _index);
    puff->gotoAndPlay(SQUEEZE);
    hideGuide("tapGuide" + std::to_string(n));
    sound().PlaySE("put");
    return;
  }
}
