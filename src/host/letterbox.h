#pragma once
// The stage scaled to fit a window and centred in it, bars on the two other sides.
#include "runtime/geom.h"

namespace host {

struct Letterbox {
  double x = 0, y = 0, scale = 1;  // where the stage's top left lands, in output pixels

  static Letterbox fit(int outWidth, int outHeight, int stageWidth, int stageHeight);
  rt::Point toStage(rt::Point output) const { return {(output.x - x) / scale, (output.y - y) / scale}; }
};

}  // namespace host
