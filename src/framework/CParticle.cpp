/*
 * Emits particles and moves them frame by frame. Constructing an emitter enters it in a static
 * list, and the single ENTER_FRAME listener attached by init() walks that list. create() rolls
 * random values within the emitter's ranges for each new particle, and update() ages the
 * particles, applies gravity and drops the expired ones.
 */
#include "framework/CParticle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/clock.h"
#include "runtime/stage.h"

namespace {
constexpr double RAD = std::numbers::pi / 180;
}

CParticle::CParticle(double direction, double spread, double minSpeed, double maxSpeed,
                     double minStart, double maxStart, CVector2D gravity, int minLife, int maxLife,
                     double scaleS, double scaleE, double alphaS, double alphaE,
                     bool randomRotation)
    : _direction(direction * RAD),
      _spread(spread * RAD),
      _minSpeed(minSpeed),
      _maxSpeed(maxSpeed),
      _minStart(minStart),
      _maxStart(maxStart),
      _gravity(gravity),
      _minLife(minLife),
      _maxLife(maxLife),
      _scaleS(scaleS),
      _scaleE(scaleE),
      _alphaS(alphaS),
      _alphaE(alphaE),
      _randomRotation(randomRotation) {
  _emitters.push_back(this);
}

CParticle::~CParticle() { std::erase(_emitters, this); }

void CParticle::init(rt::Stage* stage) {
  // The listener id belongs to the earlier stage, so it is taken off there before _driver is
  // overwritten. A stage that has been destroyed meanwhile fails the lock and is passed over.
  if (auto old = _driverStage.lock()) old->removeEventListener(_driver);
  _stage = stage;
  _driverStage.reset();
  if (!stage) return;
  _driverStage = stage->weak_from_this();
  _driver = stage->addEventListener(rt::events::ENTER_FRAME, [](rt::Event&) { driveAll(); });
}

void CParticle::driveAll() {
  // The size is read again on each pass, so an emitter constructed during an update cannot
  // invalidate the loop.
  for (std::size_t i = 0; i < _emitters.size(); ++i)
    if (!_emitters[i]->_paused) _emitters[i]->update();
}

void CParticle::create(double x, double y, int count, const std::vector<rt::BitmapDataPtr>& images,
                       rt::Container& container) {
  if (images.empty()) return;  // nothing to show
  for (int i = 0; i < count; ++i) {
    // Relies on random() staying below 1; a roll of exactly 1 would index past the end.
    const auto& image = images[std::size_t(rt::random() * double(images.size()))];
    // The spread is centred on the direction: 90 degrees with a spread of 40 gives angles from 70
    // to 110.
    const double angle = _direction - _spread / 2 + rt::random() * _spread;
    const double speed = _minSpeed + rt::random() * (_maxSpeed - _minSpeed);
    const double startX = _minStart + rt::random() * (_maxStart - _minStart);
    const double startY = _minStart + rt::random() * (_maxStart - _minStart);
    const double rotation = _randomRotation ? rt::random() * 360 : 0;
    const int life = _minLife + int(rt::random() * double(_maxLife - _minLife));
    _list.push_back(CParticleObject::create(
        container, image, x + std::cos(angle) * startX, y + std::sin(angle) * startY, rotation,
        std::cos(angle) * speed, std::sin(angle) * speed, life, _scaleS, _scaleE, _alphaS, _alphaE));
  }
}

void CParticle::update() {
  // Compacting in place, so that removing one particle never skips the next.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _list.size(); ++i) {
    auto& p = _list[i];
    p->update();
    // Life 2 counts down to 1, 0 and -1, so two updates leave the particle on show and the third
    // removes it.
    if (p->life < 0) {
      if (auto* parent = p->parent()) parent->removeChild(p.get());
      continue;
    }
    // Added after the particle has taken its step, so gravity first shows in the next frame's
    // movement.
    p->velocity.addSelf(_gravity);
    if (kept != i) _list[kept] = std::move(p);
    ++kept;
  }
  _list.resize(kept);
}
