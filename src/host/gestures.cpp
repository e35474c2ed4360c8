/*
 * Turns raw finger positions into rotate, zoom and pan events. down(), move() and up() keep the
 * list of fingers, and send() builds the events for one phase around the midpoint of the first
 * two. Each Begin is matched by an End before the pair changes, and updates in between carry only
 * the change since the last movement.
 */
#include "host/gestures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {
namespace {

struct Pair {
  rt::Point centre;
  double distance, angleDeg;
};

Pair pairOf(rt::Point a, rt::Point b) {
  return {{(a.x + b.x) / 2, (a.y + b.y) / 2}, std::hypot(b.x - a.x, b.y - a.y),
          std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi};
}

}  // namespace

void TwoFingerGestures::send(rt::Stage& stage, rt::GesturePhase phase, double rotation, double scale,
                             rt::Point offset) {
  rt::Point centre = pairOf(fingers_[0].p, fingers_[1].p).centre;
  auto event = [&](const char* type) {
    rt::GestureEvent e(type, phase);
    e.stageX = centre.x;
    e.stageY = centre.y;
    return e;
  };
  bool edge = phase != rt::GesturePhase::Update;  // begin and end always reach every listener
  if (edge || rotation != 0) {
    auto e = event(rt::events::GESTURE_ROTATE);
    e.rotation = rotation;
    stage.gesture(e);
  }
  if (edge || scale != 1) {
    auto e = event(rt::events::GESTURE_ZOOM);
    e.scaleX = e.scaleY = scale;
    stage.gesture(e);
  }
  if (edge || offset.x != 0 || offset.y != 0) {
    auto e = event(rt::events::GESTURE_PAN);
    e.offsetX = offset.x;
    e.offsetY = offset.y;
    stage.gesture(e);
  }
}

void TwoFingerGestures::down(std::int64_t id, rt::Point p, rt::Stage& stage) {
  fingers_.push_back({id, p});
  // Exactly two, not two or more: a third finger is only remembered and does not restart the
  // gesture.
  if (fingers_.size() == 2) send(stage, rt::GesturePhase::Begin, 0, 1, {});
}

void TwoFingerGestures::move(std::int64_t id, rt::Point p, rt::Stage& stage) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
  if (it == fingers_.end()) return;
  // Only the first two fingers shape the gesture; the position of a later one is still stored,
  // ready for when it moves up.
  bool counts = pair() && it - fingers_.begin() < 2;
  // Measured before the new position is stored, since both pairs are read from the same list.
  Pair before = counts ? pairOf(fingers_[0].p, fingers_[1].p) : Pair{};
  it->p = p;
  if (!counts) return;
  Pair after = pairOf(fingers_[0].p, fingers_[1].p);
  // Takes the short way round where the angle wraps: from 179 to -179 degrees the difference is
  // -358, which becomes a turn of 2.
  double turn = std::remainder(after.angleDeg - before.angleDeg, 360.0);
  // Fingers on one spot have no distance to scale from: the zoom waits until they part.
  double scale = before.distance > 0 && after.distance > 0 ? after.distance / before.distance : 1;
  send(stage, rt::GesturePhase::Update, turn, scale,
       {after.centre.x - before.centre.x, after.centre.y - before.centre.y});
}

void TwoFingerGestures::up(std::int64_t id, rt::Stage& stage) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
  if (it == fingers_.end()) return;
  bool counted = pair() && it - fingers_.begin() < 2;
  // End goes out before the erase, because send() reads the first two fingers for the centre.
  if (counted) send(stage, rt::GesturePhase::End, 0, 1, {});
  fingers_.erase(it);
  // A third finger takes the lifted one's place in a new gesture.
  if (counted && pair()) send(stage, rt::GesturePhase::Begin, 0, 1, {});
}

}  // namespace host
