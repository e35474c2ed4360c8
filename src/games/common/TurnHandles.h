#pragma once
// The handles at a placed item's corners that turn and shrink it: dragging one turns the item so
// that the handle stays in line with the finger, and scales it by the finger's distance from the
// item's origin, linearly from the smallest scale at that share of the reach to the item's own
// size at the reach and beyond; an item is never made larger than it is drawn. Scale and
// distance grow together (scale = distance / reach within the range), so a guide drawn with its
// handles at the reach from the origin and scaled with the item keeps the handle under the finger.
#include <array>

#include "runtime/display_object.h"
#include "runtime/geom.h"

struct TurnHandles {
  // The handles' directions from the item's orientation, in degrees (y down): at the top left,
  // top right, bottom right and bottom left corners.
  static constexpr std::array<double, 4> CORNERS = {-135, -45, 45, 135};

  double reach = 0;     // distance from the origin at which the item is at its own size
  double minScale = 1;  // its scale at minScale * reach or nearer

  struct Pose {
    double rotation = 0;  // degrees
    double scale = 1;
  };
  // The item's pose with the handle at corner degrees from its orientation under the pointer;
  // origin and pointer in the item's parent's coordinates.
  Pose follow(rt::Point origin, rt::Point pointer, double corner) const;
  // The same, set on the item (both scales alike).
  void turn(rt::DisplayObject& item, rt::Point pointer, double corner) const;
};
