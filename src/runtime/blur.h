#pragma once
// Box blur of a plane of values (an alpha channel as floats), with running sums so that the
// cost per value is the same whatever the blur size. Repeated passes approach a Gaussian.
#include <vector>

namespace rt {

struct Plane {
  int width = 0, height = 0;
  std::vector<float> values;  // row after row

  Plane(int w, int h) { reset(w, h); }
  // All zeros at a new size, in the memory already held when it is large enough: filters run
  // every frame on big areas, and fresh memory costs a page fault per 4 KB.
  void reset(int w, int h) {
    width = w, height = h;
    values.assign(std::size_t(w) * h, 0.0f);
  }
  float& at(int x, int y) { return values[std::size_t(y) * width + x]; }
  float at(int x, int y) const { return values[std::size_t(y) * width + x]; }
};

// Blurs in place with a box blurX wide across and blurY high down, passes times; values beyond
// the plane count as 0. A width below 1 leaves that direction alone; a fractional width weights
// the two end values of the box by the fraction, so the box stays centred and any width is exact.
void boxBlur(Plane& plane, double blurX, double blurY, int passes);

}  // namespace rt
