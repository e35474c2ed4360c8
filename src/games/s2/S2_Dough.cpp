// The dough phase: the butter melts in the pan, the powder is stirred in, then the egg. Each step
// waits for the pan's animation to stop, for a touch, or for the stirring finger.
#include <cmath>

#include "core/SoundManager.h"
#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"
#include "runtime/clock.h"

using namespace s2step;

namespace {

constexpr double EFFECT_DELAY_MS = 500;
constexpr double UPRIGHT_DEG = 3;
constexpr double RIGHTING_SHARE = 0.1;  // of the way left to upright, each frame
constexpr int DOUGH_END_FRAMES = int(2 * rt::FRAME_RATE);

}  // namespace

void S2_Sub::UpdateDough() {
  auto pan = part<rt::MovieClip>("pan");
  if (!pan) return;
  const bool panStopped = !pan->isPlaying();
  const bool released = app->mouseRelease();
  if (stateIs(FIRST)) {
    if (!panStopped || !released) return;
    pan->gotoAndPlay(BUTTER);
    sound().PlaySE("put");
    playLaterIfStill(BUTTER, "boil", EFFECT_DELAY_MS, true);
    changeState(BUTTER);
  } else if (stateIs(BUTTER)) {
    if (!panStopped) return;
    if (auto boil = sound().Get("boil")) boil->Stop();
    pan->gotoAndPlay(MELT);
    changeState(MELT);
  } else if (stateIs(MELT)) {
    if (!panStopped || !released) return;
    pan->gotoAndPlay(POWDER);
    playLaterIfStill(POWDER, "put", EFFECT_DELAY_MS);
    changeState(POWDER);
  } else if (stateIs(POWDER)) {
    if (!panStopped) return;
    _mixValue = 0;
    changeState(s2step::MIX);
  } else if (stateIs(s2step::MIX) || stateIs(MIX2)) {
    auto dough = part<rt::MovieClip>(stateIs(s2step::MIX) ? "pan.mixDough" : "pan.mixDough2");
    if (!dough || !Stir(*dough)) return;
    sound().PlaySE("finish");
    changeState(stateIs(s2step::MIX) ? FIX : FIX2);
  } else if (stateIs(FIX) || stateIs(FIX2)) {
    auto dough = part<rt::MovieClip>(stateIs(FIX) ? "pan.mixDough" : "pan.mixDough2");
    if (!dough || !Right(*dough)) return;
    if (stateIs(FIX)) pan->gotoAndPlay(MIXED);
    changeState(stateIs(FIX) ? MIXED : DOUGH_END);
  } else if (stateIs(MIXED)) {
    if (!released) return;
    pan->gotoAndPlay(EGG);
    sound().PlaySE("put");
    changeState(EGG);
  } else if (stateIs(EGG)) {
    if (!panStopped) return;
    _mixValue = 0;
    pan->gotoAndPlay(MIX2);
    changeState(MIX2);
  } else if (stateIs(DOUGH_END)) {
    if (app->mouseDown() || stateFrame() > DOUGH_END_FRAMES) GotoSqueeze();
  }
}

// The finger's travel turns the dough, always the same way, and every MIX pixels of it stir the
// dough on by a stage; what goes beyond MIX in the frame that reaches it is not carried over.
bool S2_Sub::Stir(rt::MovieClip& dough) {
  if (app->mouseTrigger()) sound().PlaySE("put");
  if (app->mouseDown()) {
    const double travel = std::abs(app->mouseVel().x) + std::abs(app->mouseVel().y);
    dough.setRotation(dough.rotation() + travel * MIX_RATIO);
    _mixValue += travel;
    if (_mixValue >= MIX && dough.currentFrame() != dough.totalFrames()) {
      if (auto guide = part("pan.mixGuide")) guide->setVisible(false);
      _mixValue = 0;
      dough.play();
      sound().PlaySE("mix");
    }
  }
  return dough.currentFrame() == dough.totalFrames() || (app->mouseRelease() && dough.currentLabel() == END);
}

// Turns on in the stirring direction, easing into upright; true once there.
bool S2_Sub::Right(rt::MovieClip& dough) {
  const double r = dough.rotation();
  const double turned = r < 0 ? r + 360 : r;
  dough.setRotation(r + (360 - turned) * RIGHTING_SHARE);
  if (std::abs(dough.rotation()) > UPRIGHT_DEG) return false;
  dough.setRotation(0);
  return true;
}
