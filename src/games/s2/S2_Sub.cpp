/*
 * Runs one visit of scene "main" from InitMain through a frame-by-frame dispatch to UninitMain.
 * The phase and the step live in the scene's state machine, not here: the small wrappers pass
 * steps to STEP_SLOT and phases to the default slot. Each visit also owns a token, _visit, by
 * which delayed sounds tell whether their visit is still going on.
 */
#include "games/s2/S2_Sub.h"

#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "runtime/library.h"
#include "utils/Utils.h"

using namespace s2step;

namespace {
constexpr int STEP_SLOT = SubGameShell::STEP_SLOT;
}

S2_Sub::S2_Sub(S2_Main& scene) : app(&scene), top(scene.top()) {
  if (auto* library = app->library()) dummyThumbnail = library->bitmap("S2_DummyThumbnail");
}

S2_Sub::~S2_Sub() = default;

std::shared_ptr<rt::MovieClip> S2_Sub::mainClip() const { return app->mainClip(); }

SoundManager& S2_Sub::sound() const { return app->sound(); }
std::string S2_Sub::state() const { return app->getState(STEP_SLOT); }
int S2_Sub::stateFrame() const { return app->getStateFrame(STEP_SLOT); }
void S2_Sub::changeState(const std::string& name, bool immediate) { app->changeState(name, immediate, STEP_SLOT); }
bool S2_Sub::stateIs(const std::string& name) const { return app->stateIs(name, STEP_SLOT); }
void S2_Sub::changePhase(const char* phase, bool immediate) { app->changeState(phase, immediate); }

void S2_Sub::hideGuide(const std::string& path) {
  auto guide = part<rt::MovieClip>(path);
  if (!guide) return;
  guide->stop();
  guide->setVisible(false);
}

void S2_Sub::playLaterIfStill(const char* step, const char* effect, double delayMs, bool loop) {
  Utils::invoke(delayMs, 1, [this, visit = std::weak_ptr<int>(_visit), step, effect, loop] {
    // The step's name alone is not enough: a new visit could be at the same step when an old timer
    // fires, but the old token has expired by then.
    if (visit.expired() || !stateIs(step)) return;
    if (loop) {
      sound().PlayLoop(effect, LOOP_FADE_S);
    } else {
      sound().PlaySE(effect);
    }
  });
}

// ---- the scene ----

void S2_Sub::InitMain() {
  _visit = std::make_shared<int>(0);
  if (auto pan = part<rt::MovieClip>("pan")) pan->gotoAndPlay(FIRST);
  changePhase(s2phase::DOUGH);
  changeState(FIRST);
}

void S2_Sub::UpdateMain() {
  using Update = void (S2_Sub::*)();
  static constexpr std::pair<const char*, Update> PHASES[] = {
      {s2phase::DOUGH, &S2_Sub::UpdateDough}, {s2phase::SQUEEZE, &S2_Sub::UpdateSqueeze},
      {s2phase::BAKE, &S2_Sub::UpdateBake},   {s2phase::CREAM, &S2_Sub::UpdateCream},
      {s2phase::CHOCO, &S2_Sub::UpdateChoco}, {s2phase::PLACE, &S2_Sub::UpdatePlace},
      {s2phase::DECO, &S2_Sub::UpdateDeco},   {s2phase::BG, &S2_Sub::UpdateBg},
      {s2phase::FINISH, &S2_Sub::UpdateFinish}};
  if (!mainClip()) return;
  // Returns after the first match, so one phase at most is updated in a frame, even if that update
  // changes the phase.
  for (const auto& [phase, update] : PHASES)
    if (app->stateIs(phase)) return (this->*update)();
}

void S2_Sub::UninitMain() {
  _visit.reset();
  // Also puts the variant back to its first alternative, an empty list of clips.
  _puffs = {};
  _puffRects.clear();
  _patterns.clear();
  _layer.reset();
  _target.reset();
  // Immediate, so no step of this visit is left standing once the scene has ended.
  changeState(NONE, true);
  sound().StopAllSE();
}
