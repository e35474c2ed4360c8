#pragma once
// Filters that the renderer applies to a display object's drawing, and that code applies to bitmaps.
#include "runtime/bitmap_data.h"
#include "runtime/geom.h"

namespace rt {

class BitmapFilter {
 public:
  virtual ~BitmapFilter() = default;
  // The area the filter may paint for a source area (a blur or shadow reaches beyond it).
  virtual Rect outset(const Rect& sourceRect) const { return sourceRect; }
  // Writes the filtered sourceRect of src into dst at destPoint; src and dst may be one bitmap.
  virtual void apply(const BitmapData& src, const Rect& sourceRect, BitmapData& dst,
                     Point destPoint) const = 0;
};

}  // namespace rt
