// The squeeze and bake phases: three blobs squeezed out of the bag onto the tray, then baked in
// the oven until they rise into puffs.
#include <string>

#include "core/SoundManager.h"
#include "framework/ClipPart.h"
#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"
#include "runtime/clock.h"

using namespace s2step;

namespace {

// One second of frames; a release ends the wait sooner.
constexpr int SQUEEZED_WAIT_FRAMES = int(rt::FRAME_RATE);
constexpr int RISE_AT_FRAME = int(3 * rt::FRAME_RATE);  // of the baking: the puffs rise

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

void S2_Sub::GotoSqueeze() {
  mainClip()->gotoAndPlay(s2phase::SQUEEZE);
  changePhase(s2phase::SQUEEZE);
  changeState(NONE);
}

// One blob at a time: NONE takes a release and starts blob and bag, SQUEEZE ignores touches until
// the bag stops, then NONE counts again and goes to END once all the blobs are squeezed.
void S2_Sub::UpdateSqueeze() {
  if (stateIs(NONE)) {
    int squeezed = 0;
    for (int n = 0; n < PUFF_NUM; ++n)
      if (auto blob = part<rt::MovieClip>(numbered("bakeDough", n)); blob && blob->currentLabel() == "squeezed")
        ++squeezed;
    if (squeezed == PUFF_NUM) return changeState(END);
    if (!app->mouseRelease()) return;
    for (int n = 0; n < PUFF_NUM; ++n) {
      auto blob = part<rt::MovieClip>(numbered("bakeDough", n));
      // Frame 1 is a blob not yet squeezed; one already started is passed over, so a second touch
      // does not replay it.
      if (!blob || blob->currentFrame() != 1 || !isOn(blob.get(), app->mousePos())) continue;
      if (auto bag = part<rt::MovieClip>("squeezeAnime")) bag->gotoAndPlay(numbered("act", n));
      blob->gotoAndPlay(SQUEEZE);
      hideGuide(numbered("tapGuide", n));
      sound().PlaySE("put");
      return changeState(SQUEEZE);
    }
  } else if (stateIs(SQUEEZE)) {
    auto bag = part<rt::MovieClip>("squeezeAnime");
    // A missing bag counts as stopped, or the phase would hang here.
    if (!bag || !bag->isPlaying()) changeState(NONE);
  } else if (stateIs(END)) {
    if (app->mouseRelease() || stateFrame() > SQUEEZED_WAIT_FRAMES) GotoBake();
  }
}

void S2_Sub::GotoBake() {
  mainClip()->gotoAndPlay(s2phase::BAKE);
  changePhase(s2phase::BAKE);
  changeState(NONE);
}

void S2_Sub::UpdateBake() {
  auto main = mainClip();
  if (stateIs(NONE)) {
    // The oven is switched on only when the phase's opening animation has come to its stop.
    if (main->isPlaying()) return;
    main->gotoAndPlay(BAKING);
    sound().PlaySE("switch");
    sound().PlayLoop("oven", LOOP_FADE_S);
    changeState(BAKING);
  } else if (stateIs(BAKING)) {
    // Equality starts the rise once; with >= the blobs would jump back to "bake" every frame.
    if (stateFrame() == RISE_AT_FRAME)
      for (int n = 0; n < PUFF_NUM; ++n)
        if (auto blob = part<rt::MovieClip>(numbered("bakeDough", n))) blob->gotoAndPlay("bake");
    auto first = part<rt::MovieClip>("bakeDough0");
    // Blob 0 stands for all of them, as they were started in the same frame.
    if (!first || first->currentLabel() != BAKED) return;
    main->gotoAndPlay(BAKED);
    changeState(BAKED);
    if (auto oven = sound().Get("oven")) oven->Stop();
    sound().PlaySE("ovenFinish");
  } else if (stateIs(BAKED)) {
    if (!app->mouseRelease()) return;
    // Has to come before the finish sound, which it would otherwise cut off.
    sound().StopAllSE();
    GotoCream();
    sound().PlaySE("finish");
  }
}
