/*
 * Builds one particle and animates it. The bitmap is a child shifted by half its size, so that
 * scaling and rotating the particle turn about the bitmap's centre. Each update() works out scale
 * and alpha from the share of life already spent, then ages the particle and moves it.
 */
#include "framework/CParticleObject.h"

std::shared_ptr<CParticleObject> CParticleObject::create(rt::Container& container,
                                                         rt::BitmapDataPtr image, double x,
                                                         double y, double rotation, double vx,
                                                         double vy, int life, double scaleS,
                                                         double scaleE, double alphaS,
                                                         double alphaE) {
  auto p = std::make_shared<CParticleObject>(std::move(image), x, y, rotation, vx, vy, life, scaleS,
                                             scaleE, alphaS, alphaE);
  container.addChild(p);
  return p;
}

CParticleObject::CParticleObject(rt::BitmapDataPtr bitmap, double x, double y, double rotation,
                                 double vx, double vy, int life, double scaleS, double scaleE,
                                 double alphaS, double alphaE)
    // Smoothed: a particle is shown at a new scale every frame.
    : image(std::make_shared<rt::Bitmap>(std::move(bitmap), true)),
      life(life),
      maxLife(life),
      velocity(vx, vy),
      scaleS(scaleS),
      scaleE(scaleE),
      alphaS(alphaS),
      alphaE(alphaE) {
  addChild(image);
  // The particle's position is the bitmap's centre.
  image->setPosition(-image->width() / 2, -image->height() / 2);
  setPosition(x, y);
  setRotation(rotation);
  setScale(scaleS);
}

void CParticleObject::update() {
  // The cast keeps this from being an integer division, which would stay 0 until the life is used
  // up. With maxLife 4 successive updates see 0, 0.25, 0.5 and so on.
  const double spent = double(maxLife - life) / maxLife;
  setScale(scaleS + (scaleE - scaleS) * spent);
  setAlpha(alphaS + (alphaE - alphaS) * spent);
  // Lowered only after spent has been computed, so the first update still shows the start scale
  // and alpha.
  --life;
  setPosition(x() + velocity.x(), y() + velocity.y());
}
