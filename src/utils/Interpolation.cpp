/*
 * Moves a display object to its end values frame by frame. The constructor stops the listed tween
 * of the same object, records start and end, checks the mode's value and then listens for the
 * object's frame event; each event runs the update of the chosen mode until that one completes.
 * The shared list keeps tweens alive, so the ways out of it hold a reference of their own while
 * they leave.
 */
#include "utils/Interpolation.h"

#include <algorithm>

#include "runtime/clock.h"
#include "runtime/trace.h"
#include "runtime/value.h"

std::vector<std::shared_ptr<Interpolation>>& Interpolation::list() {
  // Never destroyed: tweens detach from their objects on destruction, which must not happen
  // after the run-wide listener lists are gone at exit.
  static auto* tweens = new std::vector<std::shared_ptr<Interpolation>>();
  return *tweens;
}

void Interpolation::create(std::shared_ptr<rt::DisplayObject> object, std::optional<rt::Point> endPos,
                           std::optional<rt::Point> endScale, double rotation, double endAlpha,
                           const std::string& mode, double value) {
  // Raised for the constructor that make_shared runs next, which lowers it again; without it every
  // listed tween would trace the warning.
  _viaCreate = true;
  list().push_back(std::make_shared<Interpolation>(std::move(object), endPos, endScale, rotation,
                                                   endAlpha, mode, value));
}

Interpolation::Interpolation(std::shared_ptr<rt::DisplayObject> object,
                             std::optional<rt::Point> endPos, std::optional<rt::Point> endScale,
                             double rotation, double endAlpha, const std::string& mode, double value)
    : _obj(std::move(object)), _type(mode), _value(value) {
  if (!_viaCreate) rt::trace("注意: \"Interpolation\" コンストラクタの直接呼出し");
  _viaCreate = false;

  if (!_obj) return;  // nothing to move: the tween never starts
  auto& tweens = list();
  // This tween joins the list only after its construction, so the search cannot find it and
  // dispose of the tween being built.
  auto older = std::find_if(tweens.rbegin(), tweens.rend(),
                            [this](const auto& t) { return t->_obj == _obj; });
  if (older != tweens.rend()) (*older)->dispose();

  _src = read(*_obj);
  _dest = _src;
  if (endPos) _dest.x = endPos->x, _dest.y = endPos->y;
  if (endScale) _dest.scaleX = endScale->x, _dest.scaleY = endScale->y;
  _dest.rotation = _src.rotation + rotation;
  _dest.alpha = endAlpha;

  // A refused value leaves the object where it stands, but the older tween has already been
  // stopped.
  if (!valid()) return;
  if (_type == TIME) {
    _startTime = rt::getTimer();
    _delta = {_dest.x - _src.x, _dest.y - _src.y, _dest.scaleX - _src.scaleX,
              _dest.scaleY - _src.scaleY, _dest.rotation - _src.rotation, _dest.alpha - _src.alpha};
  }
  // The handler holds a bare this, so the listener must be removed before the tween dies; the
  // destructor sees to that.
  _listener = _obj->addEventListener(rt::events::ENTER_FRAME, [this](rt::Event&) { hUpdate(); });
}

Interpolation::~Interpolation() { detach(); }

// The comparisons also refuse NaN. A ratio above 1 would step past the end values.
bool Interpolation::valid() const {
  const std::string value = rt::Value(_value).toString();
  if (_type == RATIO) {
    if (_value > 0 && _value <= 1) return true;
    rt::trace("Error : InterpolateMove : value is unavailable. : RATIO : " + value);
  } else if (_type == TIME) {
    if (_value > 0) return true;
    rt::trace("Error : InterpolateMove : value is unavailable. : TIME : " + value);
  } else if (_type == FRAME) {
    if (_value > 0) return true;
    rt::trace("Error : Interpolation : value is unavailable. : FRAME : " + value);
  } else {
    rt::trace("Error : Interpolation : type is unavailable. : " + _type);
  }
  return false;
}

Interpolation::Values Interpolation::read(const rt::DisplayObject& o) {
  return {o.x(), o.y(), o.scaleX(), o.scaleY(), o.rotation(), o.alpha()};
}

void Interpolation::write(rt::DisplayObject& o, const Values& v) {
  o.setPosition(v.x, v.y);
  o.setScaleX(v.scaleX);
  o.setScaleY(v.scaleY);
  o.setRotation(v.rotation);
  o.setAlpha(v.alpha);
}

void Interpolation::hUpdate() {
  auto keepAlive = weak_from_this().lock();  // completing drops the list's hold on us
  // An object taken off its parent ends the tween without "complete". The tween may stay listed,
  // but with a null object it no longer matches a search for an older one.
  if (!_obj->parent()) {
    detach();
    _obj.reset();
    return;
  }
  if (_type == RATIO) {
    updateRatio();
  } else if (_type == TIME) {
    updateTime();
  } else {
    updateFrame();
  }
}

void Interpolation::updateRatio() {
  // With ratioLoop at 100, updates 1 to 99 ease and the 100th snaps to the end, which easing alone
  // may never quite reach.
  if (++_count >= ratioLoop) return complete();
  Values now = read(*_obj);
  // Each step starts from the object's present values: from 0 to 100 at 0.1, x goes 10, 19, 27.1.
  now.x += (_dest.x - now.x) * _value;
  now.y += (_dest.y - now.y) * _value;
  now.scaleX += (_dest.scaleX - now.scaleX) * _value;
  now.scaleY += (_dest.scaleY - now.scaleY) * _value;
  now.alpha += (_dest.alpha - now.alpha) * _value;
  // The rotation is tracked apart, since the object's own reading wraps at 180 degrees.
  _rot += ((_dest.rotation - _src.rotation) - _rot) * _value;
  now.rotation = _src.rotation + _rot;
  write(*_obj, now);
}

void Interpolation::updateTime() {
  const int now = rt::getTimer();
  // Testing the end first keeps t below 1; 125 ms into 500 gives t = 0.25.
  if (now >= _startTime + _value) return complete();
  const double t = (now - _startTime) / _value;
  write(*_obj, {_src.x + _delta.x * t, _src.y + _delta.y * t, _src.scaleX + _delta.scaleX * t,
                _src.scaleY + _delta.scaleY * t, _src.rotation + _delta.rotation * t,
                _src.alpha + _delta.alpha * t});
}

void Interpolation::updateFrame() {
  if (_value <= 1) return complete();
  // Counting down before dividing shares the remaining way over the remaining frames: a value of 3
  // from 0 to 90 gives 45, then 90, and the third update completes.
  _value -= 1;
  const Values now = read(*_obj);
  auto step = [this](double dest, double cur) { return cur + (dest - cur) / _value; };
  write(*_obj, {step(_dest.x, now.x), step(_dest.y, now.y), step(_dest.scaleX, now.scaleX),
                step(_dest.scaleY, now.scaleY), step(_dest.rotation, now.rotation),
                step(_dest.alpha, now.alpha)});
}

void Interpolation::complete() {
  auto keepAlive = weak_from_this().lock();  // a "complete" listener may start a newer tween
  // The end values are written and the listener removed before the event, so its receivers see the
  // final state and no further update follows.
  if (_obj) write(*_obj, _dest);
  detach();
  rt::Event done(rt::events::COMPLETE);
  dispatchEvent(done);
  unlist();
}

void Interpolation::dispose() {
  auto keepAlive = weak_from_this().lock();
  detach();
  unlist();
}

void Interpolation::disposeAll() {
  auto tweens = std::move(list());
  list().clear();
  for (const auto& tween : tweens) tween->detach();
}

void Interpolation::detach() {
  // Clearing the id makes a second call harmless, as when the destructor follows complete() or
  // dispose().
  if (_listener && _obj) _obj->removeEventListener(*_listener);
  _listener.reset();
}

void Interpolation::unlist() {
  auto& tweens = list();
  // This may drop the last shared reference, which is why both callers hold keepAlive.
  std::erase_if(tweens, [this](const auto& t) { return t.get() == this; });
}
