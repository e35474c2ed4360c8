#include "utils/ImageEditor.h"

#include <cmath>

#include "runtime/stage.h"

namespace {

// A requested size cut to whole pixels; out-of-range values become 0, which create refuses.
int wholePixels(double size) {
  return std::isfinite(size) && size >= 0 && size <= rt::BitmapData::kMaxSide ? int(size) : 0;
}

}  // namespace

rt::Result<rt::BitmapDataPtr> ImageEditor::resizeBitmapData(const rt::BitmapData& source, double width,
                                                            double height) {
  return source.scaledCopy(wholePixels(width), wholePixels(height));
}

rt::BitmapDataPtr ImageEditor::rotateBitmapData(const rt::BitmapData& source, double radians) {
  return source.rotatedCopy(radians, 0xFFFFFFFFu);
}

bool ImageEditor::start(const rt::DisplayObjectPtr& image, const std::shared_ptr<rt::Sprite>& canvas,
                        std::optional<rt::Point> pivot) {
  if (_isEditing || !image || !canvas || !canvas->parent()) return false;
  // The picture must be able to become the canvas's child.
  if (auto* c = dynamic_cast<rt::Container*>(image.get()); image == canvas || (c && c->contains(canvas.get())))
    return false;
  rt::Stage* stage = canvas->stage() ? canvas->stage() : rt::Stage::current();
  // A stage is watched through its owner so that end() knows whether it is still there.
  std::weak_ptr<rt::DisplayObject> owner = stage ? stage->weak_from_this() : std::weak_ptr<rt::DisplayObject>();
  if (owner.expired()) return false;

  _image = image;
  _canvas = canvas;
  _isEditing = true;
  canvas->addChild(image);
  if (pivot)
    image->setPosition(-pivot->x, -pivot->y);
  else
    image->setPosition(-image->width() / 2, -image->height() / 2);
  _isMoving = false;
  // The runtime always delivers two-finger gestures beside the pointer, so there is no input
  // mode to switch to gestures.
  _stage = owner;
  _listeners = {stage->addEventListener(rt::events::ENTER_FRAME, hUpdate),
                stage->addEventListener(rt::events::MOUSE_DOWN, hMouseDown),
                stage->addEventListener(rt::events::MOUSE_UP, hMouseUp),
                stage->addEventListener(rt::events::GESTURE_ROTATE, hRotate),
                stage->addEventListener(rt::events::GESTURE_ZOOM, hZoom),
                stage->addEventListener(rt::events::GESTURE_PAN, hPan)};
  return true;
}

void ImageEditor::end() {
  if (!_isEditing) return;
  _isEditing = false;
  _isMoving = false;
  if (auto stage = _stage.lock())
    for (rt::ListenerId id : _listeners) stage->removeEventListener(id);
  _listeners.clear();
  _stage.reset();
  _image.reset();
  _canvas.reset();
}

std::optional<rt::Point> ImageEditor::inCanvasParent(rt::Point stagePoint) {
  rt::Container* parent = _canvas->parent();
  if (!parent) return std::nullopt;
  return parent->globalToLocal(stagePoint);
}

void ImageEditor::hMouseDown(rt::Event& e) {
  auto* m = e.as<rt::MouseEvent>();
  if (!m) return;
  auto at = inCanvasParent({m->stageX, m->stageY});
  if (!at) return;
  _mousePos = _mousePosPrev = *at;
  _isMoving = true;
}

void ImageEditor::hMouseUp(rt::Event&) { _isMoving = false; }

void ImageEditor::hUpdate(rt::Event&) {
  if (!_isMoving) return;
  auto stage = _stage.lock();
  auto at = stage ? inCanvasParent(static_cast<rt::Stage&>(*stage).pointer()) : std::nullopt;
  if (!at) return;
  _mousePosPrev = _mousePos;
  _mousePos = *at;
  _canvas->setPosition(_canvas->x() + _mousePos.x - _mousePosPrev.x, _canvas->y() + _mousePos.y - _mousePosPrev.y);
}

// Every gesture stops a one-finger drag until the next touch-down.

void ImageEditor::hRotate(rt::Event& e) {
  _isMoving = false;
  if (auto* g = e.as<rt::GestureEvent>()) _canvas->setRotation(_canvas->rotation() + g->rotation);
}

void ImageEditor::hZoom(rt::Event& e) {
  _isMoving = false;
  // The horizontal factor for both axes keeps the canvas's aspect ratio.
  if (auto* g = e.as<rt::GestureEvent>()) {
    _canvas->setScaleX(_canvas->scaleX() * g->scaleX);
    _canvas->setScaleY(_canvas->scaleY() * g->scaleX);
  }
}

void ImageEditor::hPan(rt::Event& e) {
  _isMoving = false;
  if (auto* g = e.as<rt::GestureEvent>()) _canvas->setPosition(_canvas->x() + g->offsetX, _canvas->y() + g->offsetY);
}
