/*
 * Keeps touch buttons in one static registry of bare pointers, which constructors fill from the
 * instance name and destructors or updateAll() clear. A press begins in trigger() and ends either
 * in release() or, when the pointer slides off, in update(); both go through unpress(). Hit tests
 * climb to the stage given to init(), so before that call no button can be hit.
 */
#include "framework/CButton.h"

#include <algorithm>

#include "runtime/clock.h"

namespace {

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(sep, start);
    // For the last piece at is npos, and substr cuts the huge count at the end of the text. An
    // empty text thus still gives one empty piece, so callers can use index 0.
    pieces.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace

CButton::CButton(bool noRegister) {
  if (!noRegister) registerFromName();
}

CButton::CButton(const rt::ClipInit& init, bool noRegister) : rt::MovieClip(init) {
  msg = child<rt::TextField>("msg");
  if (!noRegister) registerFromName();
}

CButton::~CButton() { std::erase(_list, this); }

// "ap_btnOk$3$x" gives action, a place at the front of the registry, id btnOk and tags 3 and x.
// Without "_" the whole name is the id; pieces after the second are dropped.
void CButton::registerFromName() {
  auto pieces = split(name(), '_');
  bool front = false;
  if (pieces.size() >= 2) {
    const std::string& options = pieces[0];
    action = options.find('a') != std::string::npos;
    change = options.find('c') != std::string::npos;
    front = options.find('p') != std::string::npos;
    _id = pieces[1];
  } else {
    _id = pieces[0];
  }
  if (_id.find('$') != std::string::npos) {
    auto tags = split(_id, '$');
    _id = tags[0];
    _tag.assign(tags.begin() + 1, tags.end());
  }
  if (front) {
    _list.insert(_list.begin(), this);
  } else {
    _list.push_back(this);
  }
}

void CButton::init(rt::Stage* stage) { _appStage = stage; }

bool CButton::isView(const rt::DisplayObject* object, bool visibleOnly) {
  // visibleOnly turns on after the first step, so it exempts only the object itself. Running out
  // of parents before the kept stage means not shown.
  for (; object; visibleOnly = true) {
    if (visibleOnly && !object->visible()) return false;
    const rt::Container* parent = object->parent();
    if (!parent) return false;
    if (visibleOnly && !parent->visible()) return false;
    if (parent == _appStage) return true;
    object = parent;
  }
  return false;
}

CButton* CButton::getByID(const std::string& id) {
  auto it = std::find_if(_list.begin(), _list.end(), [&](const CButton* b) { return b->_id == id; });
  return it == _list.end() ? nullptr : *it;
}

CButton* CButton::get(int index, bool visibleOnly) {
  if (index < 0 || index >= int(_list.size())) return nullptr;
  CButton* button = _list[index];
  return isView(button, visibleOnly) ? button : nullptr;
}

bool CButton::hitCheck(double x, double y) const {
  if (!_active || !visible() || !isView(this)) return false;
  return hitTestPoint(x, y, true);
}

void CButton::trigger() {
  _triggerTime = rt::getTimer();
  _down = true;
  if (action) {
    // Remembered so that unpress() puts back the exact scale, whatever the clip had: 0.8 grows to
    // 0.84 and returns to 0.8.
    _baseScale = {scaleX(), scaleY()};
    setScaleX(_baseScale.x * PRESS_SCALE);
    setScaleY(_baseScale.y * PRESS_SCALE);
  }
  if (change) gotoAndPlay("trigger");
}

void CButton::release() {
  _downTime = rt::getTimer() - _triggerTime;
  unpress();
}

void CButton::unpress() {
  _down = false;
  if (action) {
    setScaleX(_baseScale.x);
    setScaleY(_baseScale.y);
  }
  if (change) gotoAndPlay("release");
}

void CButton::update(const rt::Point& pointer) {
  if (!_down) return;
  _downTime = rt::getTimer() - _triggerTime;
  // Sliding off un-presses without a report.
  if (!hitCheck(pointer.x, pointer.y)) unpress();
}

void CButton::updateAll(const rt::Point& pointer) {
  std::erase_if(_list, [](const CButton* b) { return b->parent() == nullptr; });
  auto buttons = _list;  // an update cannot reorder the pass
  // An update may destroy buttons still in the copy, so each pointer is looked up in the live list
  // before it is used.
  for (CButton* b : buttons)
    if (std::find(_list.begin(), _list.end(), b) != _list.end()) b->update(pointer);
}
