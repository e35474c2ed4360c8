/*
 * Shows a picture in a library clip: constructor and factory both hand it to Change, which keeps
 * it and swaps the content of "image".
 */
#include "games/s2/S2_PlacePuff.h"

#include "runtime/bitmap.h"
#include "runtime/container.h"

S2_PlacePuff::S2_PlacePuff(const rt::ClipInit& init, rt::BitmapDataPtr bmpData) : rt::MovieClip(init) {
  Change(std::move(bmpData));
}

std::shared_ptr<S2_PlacePuff> S2_PlacePuff::create(const rt::Library* library, rt::BitmapDataPtr bmpData) {
  auto puff = library ? library->createAs<S2_PlacePuff>(SYMBOL) : nullptr;
  // createAs passes no picture, so it is given afterwards.
  if (puff) puff->Change(std::move(bmpData));
  return puff;
}

void S2_PlacePuff::bind(rt::Library& library) { library.bind<S2_PlacePuff>(SYMBOL); }

void S2_PlacePuff::Change(rt::BitmapDataPtr bmpData) {
  _bmpData = std::move(bmpData);
  if (!_bmpData) return;
  auto image = child<rt::Container>("image");
  if (!image) return;
  // Without this the new picture would pile up on the old.
  image->removeChildren();
  image->addChild(std::make_shared<rt::Bitmap>(_bmpData, true));
}
