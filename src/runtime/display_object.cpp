/*
 * Turns an object's position, scales and rotations into matrices, and uses those for bounds,
 * pointer positions and hit tests. Everything spatial builds on matrix() and on the chain of
 * parent_ pointers up to the topmost ancestor. The public setters lock a property against the
 * timeline, while timelineSet() writes only unlocked ones.
 */
#include "runtime/display_object.h"

#include <cmath>
#include <numbers>

#include "runtime/container.h"
#include "runtime/stage.h"

namespace rt {

DisplayObject::~DisplayObject() {
  // maskUsers_ counts the objects that use this mask. isMask() reads it, so each user has to give
  // its count back.
  if (mask_) --mask_->maskUsers_;
}

void DisplayObject::setRotation(double deg) {
  // fmod keeps the sign and leaves a value between -360 and 360, so one turn either way is enough:
  // 270 becomes -90, and -180 becomes 180.
  deg = std::fmod(deg, 360.0);
  if (deg > 180) deg -= 360;
  if (deg <= -180) deg += 360;
  rotation_ = deg;
  lock(Prop::Rotation);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
  if (mask_) --mask_->maskUsers_;
  mask_ = std::move(m);
  if (mask_) ++mask_->maskUsers_;
}

// Writes the fields directly, because the setters would lock the property and end its animation.
void DisplayObject::timelineSet(Prop p, double v) {
  if (isLocked(p)) return;
  switch (p) {
    case Prop::X: x_ = v; break;
    case Prop::Y: y_ = v; break;
    case Prop::ScaleX: scaleX_ = v; break;
    case Prop::ScaleY: scaleY_ = v; break;
    case Prop::Rotation: rotation_ = v; break;
    case Prop::Alpha: alpha_ = v; break;
    case Prop::RotationX: rotationX_ = v; break;
  }
}

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  // Only the topmost ancestor is cast, so a detached tree gives null.
  return const_cast<Stage*>(dynamic_cast<const Stage*>(o));
}

DisplayObject* DisplayObject::root() {
  DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

Matrix DisplayObject::matrix() const {
  double sy = scaleY_;
  // A turn of 60 degrees halves the height, and one past 90 makes the scale negative, which flips
  // the object.
  if (rotationX_ != 0) sy *= std::cos(rotationX_ * std::numbers::pi / 180.0);
  return Matrix::compose(x_, y_, scaleX_, sy, rotation_);
}

void DisplayObject::setMatrix(const Matrix& m) {
  setX(m.tx);
  setY(m.ty);
  setScaleX(std::hypot(m.a, m.b));
  // Lengths carry no sign, so a mirror image is put into the vertical scale. With a = -1 and d = 1
  // this gives scales 1 and -1 and a rotation of 180, which is the same matrix. Skew is not kept.
  setScaleY(std::hypot(m.c, m.d) * (m.determinant() < 0 ? -1 : 1));
  setRotation(std::atan2(m.b, m.a) * 180.0 / std::numbers::pi);
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = matrix();
  // Each parent goes on the left, so the object's own transform applies first.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
  return m;
}

Matrix DisplayObject::transformTo(const DisplayObject* target) const {
  Matrix toRoot = concatenatedMatrix();
  if (!target) return toRoot;
  // Goes up to the root and back down, so both objects must be in the same tree for the result to
  // mean anything.
  return target->concatenatedMatrix().inverted() * toRoot;
}

Rect DisplayObject::getBounds(const DisplayObject* target) const {
  return transformTo(target).mapRect(contentBounds());
}

double DisplayObject::width() const { return matrix().mapRect(contentBounds()).width; }
double DisplayObject::height() const { return matrix().mapRect(contentBounds()).height; }

void DisplayObject::setWidth(double w) {
  double base = contentBounds().width;
  // Content 50 wide set to 100 gets scale 2. Empty content has no width to scale from and is left
  // as it is.
  if (base > 0) setScaleX(w / base);
}

void DisplayObject::setHeight(double h) {
  double base = contentBounds().height;
  if (base > 0) setScaleY(h / base);
}

double DisplayObject::mouseX() const {
  // Uses the current stage, not this object's own, so a detached object gets an answer too.
  Stage* s = Stage::current();
  return s ? globalToLocal(s->pointer()).x : 0;
}

double DisplayObject::mouseY() const {
  Stage* s = Stage::current();
  return s ? globalToLocal(s->pointer()).y : 0;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (!shapeFlag) return getBounds(nullptr).contains(stageX, stageY);
  Matrix m = concatenatedMatrix();
  if (m.determinant() == 0) return false;
  Point local = m.inverted().apply({stageX, stageY});
  if (!hitContent(local)) return false;
  // A masked object is drawn only where its mask is.
  return !mask_ || mask_->hitTestPoint(stageX, stageY, true);
}

bool DisplayObject::hitContent(Point local) const {
  return contentBounds().contains(local.x, local.y);
}

void DisplayObject::stageChanged(Stage* stage) {
  Event e(stage ? events::ADDED_TO_STAGE : events::REMOVED_FROM_STAGE);
  dispatchEvent(e);
}

}  // namespace rt
