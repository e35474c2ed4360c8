#pragma once
// A display object that shows a BitmapData, shared with whoever else holds it.
#include "runtime/bitmap_data.h"
#include "runtime/display_object.h"

namespace rt {

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = false)
      : data_(std::move(data)), smoothing_(smoothing) {}

  const BitmapDataPtr& bitmapData() const { return data_; }
  void setBitmapData(BitmapDataPtr d) { data_ = std::move(d); }
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool s) { smoothing_ = s; }

  Rect contentBounds() const override { return data_ ? data_->rect() : Rect{}; }
  // Non-transparent pixels count as drawn.
  bool hitContent(Point local) const override;

 private:
  BitmapDataPtr data_;
  bool smoothing_;
};

}  // namespace rt
