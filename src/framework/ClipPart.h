#pragma once
// The parts of a clip that scenes look up and touch. A scene looks its parts up each time it uses
// them, by instance name or dotted path ("decoMenu.list"), because the timeline adds and removes
// them as the playhead moves; a part that is not there (or a clip that is not) is null, not an
// error.
#include <memory>
#include <string_view>

#include "runtime/container.h"
#include "runtime/geom.h"

// The part at path within clip, as T; null when the clip, the part or the type does not fit.
template <class T = rt::DisplayObject, class Clip>
std::shared_ptr<T> partOf(const std::shared_ptr<Clip>& clip, std::string_view path) {
  return clip ? clip->template childAt<T>(path) : nullptr;
}

// A touch is on a part when it lies inside the part's bounding box, in stage coordinates.
inline bool isOn(const rt::DisplayObject* part, rt::Point stagePoint) {
  return part && part->getBounds(nullptr).contains(stagePoint.x, stagePoint.y);
}
