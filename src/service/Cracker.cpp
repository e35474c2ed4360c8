/*
 * Throws picture pieces from the origin of a clip. The pictures and the two emitters are static
 * and shared between crackers, while each cracker has its own container that receives its pieces.
 * The first cracker loads the pictures, each emitter is made on first use, and Reset drops them.
 */
#include "service/Cracker.h"

#include <string>

#include "runtime/library.h"

namespace {

std::vector<rt::BitmapDataPtr> loadStars(const rt::Library* library) {
  std::vector<rt::BitmapDataPtr> stars;
  if (!library) return stars;
  auto add = [&](const std::string& name) {
    // A name the library lacks is skipped, so the list may be shorter than eleven.
    if (auto image = library->bitmap(name)) stars.push_back(image);
  };
  for (int i = 1; i <= 3; ++i) add("Paper" + std::to_string(i));
  for (int i = 1; i <= 8; ++i) add("Star" + std::to_string(i));
  return stars;
}

}  // namespace

Cracker::Cracker(const rt::ClipInit& init)
    : rt::MovieClip(init), _container(std::make_shared<rt::Sprite>()) {
  _container->setName("container");
  addChild(_container);
  // Tried again by the next cracker if this one found no pictures.
  if (_stars.empty()) _stars = loadStars(rt::Library::of(*this));
}

// Both fly 24 to 32 pixels a frame within 30 degrees, fall under gravity 1 and live 4 to 5 s.
CParticle& Cracker::parCrackerL() {
  if (!_parCrackerL)
    _parCrackerL = std::make_unique<CParticle>(-75, 30, 24, 32, 0, 0, CVector2D(0, 1), 96, 128, 1, 1, 1, 1);
  return *_parCrackerL;
}

CParticle& Cracker::parCrackerR() {
  if (!_parCrackerR)
    _parCrackerR = std::make_unique<CParticle>(-105, 30, 24, 32, 0, 0, CVector2D(0, 1), 96, 128, 1, 1, 1, 1);
  return *_parCrackerR;
}

void Cracker::Reset() {
  _stars.clear();
  _parCrackerL.reset();
  _parCrackerR.reset();
}

void Cracker::crackL() { parCrackerL().create(0, 0, PIECES, _stars, *_container); }
void Cracker::crackR() { parCrackerR().create(0, 0, PIECES, _stars, *_container); }
