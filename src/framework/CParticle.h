#pragma once
// A particle emitter: fixed emission parameters and its live particles. One shared driver on the
// stage's per-frame event advances every emitter, in the order they were made.
#include <memory>
#include <vector>

#include "framework/CParticleObject.h"
#include "framework/CVector2D.h"
#include "runtime/bitmap_data.h"
#include "runtime/container.h"
#include "runtime/event.h"

namespace rt {
class Stage;
}

class CParticle {
 public:
  // Angles in degrees, 0 to the right and 90 down; speeds in pixels per frame, distances in
  // pixels, lives in frames (minLife up to maxLife - 1).
  CParticle(double direction, double spread, double minSpeed, double maxSpeed, double minStart,
            double maxStart, CVector2D gravity, int minLife, int maxLife, double scaleS,
            double scaleE, double alphaS, double alphaE, bool randomRotation = false);
  ~CParticle();
  CParticle(const CParticle&) = delete;
  CParticle& operator=(const CParticle&) = delete;

  // Keeps the stage and attaches the driver to its per-frame event (moving it from an earlier one).
  static void init(rt::Stage* stage);
  static rt::Stage* stage() { return _stage; }
  static const std::vector<CParticle*>& emitters() { return _emitters; }

  // count particles at (x, y) of container's space, each showing one of images, as its children.
  void create(double x, double y, int count, const std::vector<rt::BitmapDataPtr>& images,
              rt::Container& container);
  // Advances every particle once; expired ones leave their container and the list.
  void update();
  // A paused emitter's particles stand still where they are (the driver passes them by) until
  // it goes on.
  void setPaused(bool paused) { _paused = paused; }
  bool paused() const { return _paused; }

  const std::vector<std::shared_ptr<CParticleObject>>& list() const { return _list; }

 private:
  static void driveAll();

  double _direction, _spread;  // radians
  double _minSpeed, _maxSpeed, _minStart, _maxStart;
  CVector2D _gravity;
  int _minLife, _maxLife;
  double _scaleS, _scaleE, _alphaS, _alphaE;
  bool _randomRotation;
  bool _paused = false;
  std::vector<std::shared_ptr<CParticleObject>> _list;

  static inline rt::Stage* _stage = nullptr;
  static inline std::weak_ptr<rt::DisplayObject> _driverStage;
  static inline rt::ListenerId _driver = 0;
  static inline std::vector<CParticle*> _emitters;
};
