/*
 * Tests a local point against the alpha of the pixel under it.
 */
#include "runtime/bitmap.h"

#include <cmath>

namespace rt {

bool Bitmap::hitContent(Point local) const {
  if (!data_) return false;
  // Floor sends -0.5 to -1, a miss; a bare cast would give 0.
  int x = int(std::floor(local.x)), y = int(std::floor(local.y));
  if (x < 0 || y < 0 || x >= data_->width() || y >= data_->height()) return false;
  return (data_->getPixel32(x, y) >> 24) != 0;
}

}  // namespace rt
