#pragma once
// Operations on pictures: a scaled copy (the albums' thumbnails), a turned copy, and gesture
// editing, in which the user moves a picture carried by a canvas sprite with a one-finger drag
// and turns, zooms and pans it with two-finger gestures. At most one edit is open at a time.
#include <memory>
#include <optional>
#include <vector>

#include "runtime/bitmap_data.h"
#include "runtime/container.h"
#include "runtime/event.h"
#include "runtime/geom.h"
#include "runtime/result.h"

class ImageEditor {
 public:
  // A new transparent bitmap of width x height (cut to whole pixels) holding source stretched to
  // fill it, each axis by its own factor, smoothed. Fails on sizes a bitmap cannot have.
  static rt::Result<rt::BitmapDataPtr> resizeBitmapData(const rt::BitmapData& source, double width,
                                                        double height);
  // A new opaque-white bitmap of source's size with source drawn over it turned by radians
  // (clockwise on screen) about its top left corner, smoothed; what turns out of bounds is cut.
  static rt::BitmapDataPtr rotateBitmapData(const rt::BitmapData& source, double radians);

  // Opens an edit: image becomes canvas's topmost child, placed so that canvas's origin falls on
  // pivot (on image's centre without one). Refused when an edit is open, image is missing or
  // would contain canvas, or canvas has no parent or is on no stage.
  static bool start(const rt::DisplayObjectPtr& image, const std::shared_ptr<rt::Sprite>& canvas,
                    std::optional<rt::Point> pivot = std::nullopt);
  // Closes the edit; image and canvas stay as the edit left them.
  static void end();
  static bool isEditing() { return _isEditing; }

 private:
  static void hMouseDown(rt::Event& e);
  static void hMouseUp(rt::Event& e);
  static void hUpdate(rt::Event& e);
  static void hRotate(rt::Event& e);
  static void hZoom(rt::Event& e);
  static void hPan(rt::Event& e);
  // The stage point in the coordinates of canvas's parent (null when canvas has left it).
  static std::optional<rt::Point> inCanvasParent(rt::Point stagePoint);

  static inline bool _isEditing = false;
  static inline bool _isMoving = false;
  static inline rt::DisplayObjectPtr _image;
  static inline std::shared_ptr<rt::Sprite> _canvas;
  static inline rt::Point _mousePos, _mousePosPrev;
  static inline std::weak_ptr<rt::DisplayObject> _stage;
  static inline std::vector<rt::ListenerId> _listeners;
};
