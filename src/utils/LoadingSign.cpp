/*
 * Builds the waiting sign from the library, hangs it in a container and takes it off when the
 * loader reports completion or an error.
 */
#include "utils/LoadingSign.h"

#include "runtime/library.h"
#include "runtime/trace.h"

namespace loadingsign {

std::shared_ptr<rt::DisplayObject> make(rt::Point at, double scale) {
  auto* library = rt::Library::current();
  auto sign = library ? library->create(SYMBOL) : nullptr;
  if (!sign) {
    rt::trace(std::string("LoadingSign: no ") + SYMBOL);
    return nullptr;
  }
  sign->setName(NAME);
  sign->setX(at.x);
  sign->setY(at.y);
  sign->setScale(scale);
  return sign;
}

void over(rt::Container& container, rt::Loader& loader, rt::Point at, double scale) {
  if (loader.content()) return;
  auto sign = make(at, scale);
  if (!sign) return;
  container.addChild(sign);
  // The listeners hold the sign weakly, so they do not keep it alive; if it has already gone,
  // remove() receives null and does nothing.
  std::weak_ptr<rt::DisplayObject> weak = sign;
  auto gone = [weak](rt::Event&) { remove(weak.lock()); };
  loader.addEventListener(rt::events::COMPLETE, gone);
  loader.addEventListener(rt::events::IO_ERROR, gone);
}

void remove(const std::shared_ptr<rt::DisplayObject>& sign) {
  if (!sign) return;
  if (auto* parent = sign->parent()) parent->removeChild(sign.get());
}

}  // namespace loadingsign
