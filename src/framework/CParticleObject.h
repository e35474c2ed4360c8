#pragma once
// One particle: a bitmap centred on the particle's position, moving by its velocity, its scale
// and alpha changing linearly from birth to the end of its life.
#include <memory>

#include "framework/CVector2D.h"
#include "runtime/bitmap.h"
#include "runtime/container.h"

class CParticleObject : public rt::Sprite {
 public:
  // Makes the particle and adds it to container as its last child.
  static std::shared_ptr<CParticleObject> create(rt::Container& container, rt::BitmapDataPtr image,
                                                 double x, double y, double rotation, double vx,
                                                 double vy, int life, double scaleS, double scaleE,
                                                 double alphaS, double alphaE);
  CParticleObject(rt::BitmapDataPtr image, double x, double y, double rotation, double vx,
                  double vy, int life, double scaleS, double scaleE, double alphaS, double alphaE);

  // One frame: the scale and alpha for the life spent so far, one frame less to live, one step on.
  void update();

  std::shared_ptr<rt::Bitmap> image;
  int life;
  int maxLife;
  CVector2D velocity;
  double scaleS, scaleE, alphaS, alphaE;
};
