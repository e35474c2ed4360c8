/*
 * Fits the stage into an output with one scale for both axes, splitting the leftover space evenly.
 */
#include "host/letterbox.h"

#include <algorithm>

namespace host {

Letterbox Letterbox::fit(int outWidth, int outHeight, int stageWidth, int stageHeight) {
  if (outWidth <= 0 || outHeight <= 0 || stageWidth <= 0 || stageHeight <= 0) return {};
  // A 1000x600 output and a 500x400 stage give min(2, 1.5) = 1.5, so x = 125 and y = 0.
  double scale = std::min(double(outWidth) / stageWidth, double(outHeight) / stageHeight);
  return {(outWidth - stageWidth * scale) / 2, (outHeight - stageHeight * scale) / 2, scale};
}

}  // namespace host
