/*
 * Shows one message clip at a time and sounds an effect for failures. The clip is held weakly, so
 * its screen may drop it, and the query for the current kind checks that it is still up.
 */
#include "utils/Notice.h"

#include "runtime/library.h"
#include "runtime/trace.h"

namespace {

// The Notice clip's labels: a sign that leaves by itself, the empty frame it ends on, and a sign
// that stays.
constexpr const char* BRIEF = "brief";
constexpr const char* GONE = "gone";
constexpr const char* LASTING = "lasting";

// Failures are what remains after the four harmless kinds, so a new kind sounds the effect unless
// it is added here.
bool isFailure(const std::string& kind) {
  return kind != Notice::EMPTY && kind != Notice::EMPTY_OWN && kind != Notice::KEPT && kind != Notice::PRINTING;
}

}  // namespace

void Notice::tell(const std::shared_ptr<rt::Container>& screen, const std::string& kind, rt::Point at,
                  SoundManager* sound, bool lasting) {
  // Hiding first means that even a failed attempt leaves no earlier sign up.
  hide();
  auto* library = rt::Library::current();
  auto clip = library && screen ? library->createAs<rt::MovieClip>(SYMBOL) : nullptr;
  if (!clip) {
    rt::trace("Notice: no sign for " + kind);
    return;
  }
  clip->setName(SYMBOL);
  clip->setX(at.x);
  clip->setY(at.y);
  clip->gotoAndPlay(lasting ? LASTING : BRIEF);
  if (auto card = clip->child<rt::MovieClip>("card")) card->gotoAndStop(kind);
  screen->addChild(clip);
  _clip = clip;
  _kind = kind;
  if (sound && isFailure(kind)) sound->PlaySE(SOUND);
}

void Notice::hide() {
  if (auto clip = _clip.lock())
    if (auto* parent = clip->parent()) parent->removeChild(clip.get());
  _clip.reset();
  _kind.clear();
}

std::string Notice::shown() const {
  auto clip = _clip.lock();
  // A clip resting on the GONE frame can still have a parent, so its label is checked too.
  return clip && clip->parent() && clip->currentLabel() != GONE ? _kind : std::string();
}
