/*
 * Cuts a bitmap layer down to its painted pixels and moves it so that the picture looks unchanged.
 * A row-by-row scan finds the painted rectangle; trimming widens it by the margin, copies that
 * part into a new bitmap and shifts the layer to match.
 */
#include "tools/StrokeLayer.h"

#include <algorithm>
#include <memory>

namespace StrokeLayer {

rt::Rect paintedArea(const rt::BitmapData& bitmap) {
  int w = bitmap.width(), h = bitmap.height();
  int left = w, right = -1, top = -1, bottom = -1;
  const std::uint32_t* px = bitmap.pixels();
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = px + std::size_t(y) * w;
    // Premultiplied: a pixel with no alpha is all zero, so whole words can be tested.
    int first = 0;
    while (first < w && row[first] == 0) ++first;
    if (first == w) continue;
    // This search needs no bound: the row has a painted pixel, at first at the latest.
    int last = w - 1;
    while (row[last] == 0) --last;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (top < 0) return {};
  // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
  return {double(left), double(top), double(right - left + 1), double(bottom - top + 1)};
}

bool trim(rt::Bitmap& layer) {
  const rt::BitmapDataPtr& data = layer.bitmapData();
  if (!data) return false;
  rt::Rect area = paintedArea(*data);
  rt::Rect kept = area.isEmpty()
                      ? rt::Rect{0, 0, 1, 1}
                      : rt::Rect{area.x - MARGIN, area.y - MARGIN, area.width + 2 * MARGIN, area.height + 2 * MARGIN}
                            .intersected(data->rect());
  if (kept == data->rect() || data->width() * data->height() <= 1) return false;
  auto cropped = std::make_shared<rt::BitmapData>(int(kept.width), int(kept.height), data->transparent());
  if (!area.isEmpty()) cropped->copyPixels(*data, kept, {0, 0});
  // The corner goes through the layer's matrix, so a scaled or turned layer shifts by the right
  // amount.
  rt::Point at = layer.matrix().apply({kept.x, kept.y});
  layer.setBitmapData(cropped);
  layer.setPosition(at.x, at.y);
  return true;
}

}  // namespace StrokeLayer
