#include "runtime/player.h"

#include <algorithm>

#include "runtime/http.h"
#include "runtime/loader.h"
#include "runtime/movie_clip.h"
#include "runtime/timer.h"
#include "runtime/trace.h"

namespace rt {
namespace {

// Passes over the tree for scripts that move other playheads before a tick gives up.
constexpr int MAX_SCRIPT_PASSES = 16;

// Children that are neither clips nor containers have nothing to advance or run: a container
// holding only such (a particle's sprite) is passed without copying its list.
Container* withActiveChildren(DisplayObject& obj) {
  auto* c = obj.asContainer();
  bool active = c && std::ranges::any_of(c->children(), [](const DisplayObjectPtr& k) {
    return k->asMovieClip() || k->asContainer();
  });
  return active ? c : nullptr;
}

void advanceTree(DisplayObject& obj) {
  if (auto* clip = obj.asMovieClip()) clip->advance();
  if (auto* c = withActiveChildren(obj)) {
    auto kids = c->children();  // children made by this tick's advance are visited too, and wait
    for (auto& k : kids)
      if (k->parent() == c) advanceTree(*k);
  }
}

bool runScripts(DisplayObject& obj) {
  bool ran = false;
  if (auto* clip = obj.asMovieClip()) ran = clip->runPendingScript();
  if (auto* c = withActiveChildren(obj)) {
    auto kids = c->children();
    for (auto& k : kids)
      if (k->parent() == c) ran |= runScripts(*k);
  }
  return ran;
}

}  // namespace

Player::Player() : Player(Options{}) {}

Player::Player(const Options& options)
    : stage_(std::make_shared<Stage>(options.width, options.height)), lockstep_(options.lockstep) {
  resetScheduler();
  if (lockstep_) Http::shared().setLockstep(true);
  if (options.virtualClock) {
    virtualClock_ = std::make_shared<VirtualClock>();
    setClock(virtualClock_);
  } else {
    setClock(std::make_shared<RealClock>());
  }
  seedRandom(options.seed);
}

Player::~Player() {
  if (lockstep_) Http::shared().setLockstep(false);
  resetScheduler();
}

void Player::tick() {
  if (lockstep_) {
    // Decodes first: nothing starts a transfer while this thread waits, and the held answers
    // then queue behind the decoded pictures in one order every run.
    waitForDecodes();
    Http::shared().settle(std::chrono::steady_clock::now() + LOCKSTEP_WAIT);
  }
  runDue();
  advanceTree(*stage_);
  dispatchEnterFrame();
  int passes = 0;
  while (runScripts(*stage_)) {
    if (++passes == MAX_SCRIPT_PASSES) {
      trace("Player: frame scripts keep moving playheads; the rest waits for the next frame");
      break;
    }
  }
  ++frames_;
  if (virtualClock_) virtualClock_->advance(FRAME_MS);
}

}  // namespace rt
