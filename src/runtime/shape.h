#pragma once
// A display object that shows vector drawing only.
#include "runtime/display_object.h"
#include "runtime/graphics.h"

namespace rt {

class Shape : public DisplayObject {
 public:
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect contentBounds() const override { return graphics_.bounds(); }
  bool hitContent(Point local) const override { return graphics_.hit(local); }

 private:
  Graphics graphics_;
};

}  // namespace rt
