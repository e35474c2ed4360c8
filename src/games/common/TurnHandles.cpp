/*
 * Computes an item's rotation and scale from a pointer position, then sets both on the item.
 */
#include "games/common/TurnHandles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TurnHandles::Pose TurnHandles::follow(rt::Point origin, rt::Point pointer, double corner) const {
  const double dx = pointer.x - origin.x, dy = pointer.y - origin.y;
  const double fingerAngle = std::atan2(dy, dx) * 180 / std::numbers::pi;
  const double shortest = reach * minScale;
  // A reach no longer than the shortest distance leaves nothing to scale over: the item's size.
  const double t = reach > shortest ? std::clamp((std::hypot(dx, dy) - shortest) / (reach - shortest), 0.0, 1.0) : 1.0;
  // With reach 100 and minScale 0.5, a pointer 75 away gives t = 0.5 and scale 0.75; at 50 or
  // nearer the scale is 0.5.
  return {fingerAngle - corner, minScale + (1 - minScale) * t};
}

void TurnHandles::turn(rt::DisplayObject& item, rt::Point pointer, double corner) const {
  const Pose pose = follow({item.x(), item.y()}, pointer, corner);
  item.setRotation(pose.rotation);
  item.setScaleX(pose.scale);
  item.setScaleY(pose.scale);
}
