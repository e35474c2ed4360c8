/*
 * Turns the top clip's frame event and the stage's touch events into a snapshot that a subclass
 * reads in main(). The mouse handlers record what happens between frames; onFrame() compares it
 * with the previous frame's down state to find press and release, and derives motion from the
 * position log. Scene requests and ordinary state requests are stored and carried out after main()
 * returns, scenes first, then states, then buttons. The listeners hold a plain pointer to this
 * object, so they must be removed before it is destroyed.
 */
#include "framework/CSceneFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "framework/CPlatform.h"
#include "runtime/browser.h"
#include "runtime/clock.h"
#include "runtime/library.h"
#include "runtime/stage.h"
#include "runtime/system.h"

namespace {

constexpr const char* STATE_NONE = "none";
constexpr const char* STATE_INVALID = "invalid";
constexpr const char* SCENE_RESET = "null";
constexpr double FLICK_SPEED = 20;

rt::Point minus(const rt::Point& a, const rt::Point& b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

// The NaN times make every comparison with them false, so neither isTap() nor mouseMoved() holds
// before the first touch.
CSceneFrame::CSceneFrame(std::shared_ptr<rt::MovieClip> top)
    : _top(std::move(top)),
      _node(std::make_shared<rt::Sprite>()),
      _mouseLog(MOUSE_LOG_NUM, rt::Point{}),
      _mouseDownTime(std::numeric_limits<double>::quiet_NaN()),
      _mouseDownLength(std::numeric_limits<double>::quiet_NaN()) {
  _top->addChild(_node);

  _os = rt::osDescription();
  _platform = CPlatform::fromOs(_os);
  _resolution = rt::screenResolution();

  rt::Stage* st = _top->stage() ? _top->stage() : rt::Stage::current();
  if (st) _stage = st->weak_from_this();

  _topListeners.push_back(_top->addEventListener(rt::events::ENTER_FRAME, [this](rt::Event&) { onFrame(); }));
  // Without a stage the object still runs its frames, but gets no touch, key or activation events.
  if (!st) return;
  // The member pointers name virtual functions, so a call through them reaches a subclass's
  // override although the registration happens in the base constructor.
  auto mouse = [](void (CSceneFrame::*fn)(rt::MouseEvent&), CSceneFrame* self) {
    return [fn, self](rt::Event& e) {
      if (auto* m = e.as<rt::MouseEvent>()) (self->*fn)(*m);
    };
  };
  auto key = [](void (CSceneFrame::*fn)(rt::KeyboardEvent&), CSceneFrame* self) {
    return [fn, self](rt::Event& e) {
      if (auto* k = e.as<rt::KeyboardEvent>()) (self->*fn)(*k);
    };
  };
  _stageListeners = {
      st->addEventListener(rt::events::MOUSE_UP, mouse(&CSceneFrame::mouseUpFunction, this)),
      st->addEventListener(rt::events::MOUSE_DOWN, mouse(&CSceneFrame::mouseDownFunction, this)),
      st->addEventListener(rt::events::DEACTIVATE, [this](rt::Event& e) { onDeactivate(e); }),
      st->addEventListener(rt::events::ACTIVATE, [this](rt::Event& e) { onActivate(e); }),
      st->addEventListener(rt::events::KEY_DOWN, key(&CSceneFrame::keyDownFunction, this)),
      st->addEventListener(rt::events::KEY_UP, key(&CSceneFrame::keyUpFunction, this)),
  };
}

CSceneFrame::~CSceneFrame() { removeListeners(); }

void CSceneFrame::removeListeners() {
  for (auto id : _topListeners) _top->removeEventListener(id);
  _topListeners.clear();
  if (auto st = _stage.lock())
    for (auto id : _stageListeners) st->removeEventListener(id);
  _stageListeners.clear();
}

const rt::Library* CSceneFrame::library() const { return rt::Library::of(*_top); }

// The pointer does not keep the stage alive and is null once the stage is gone, so callers test it
// and do not store it.
rt::Stage* CSceneFrame::stage() const {
  return static_cast<rt::Stage*>(_stage.lock().get());
}

void CSceneFrame::keyDownFunction(rt::KeyboardEvent& event) {
  if (event.keyCode == rt::keys::BACK) event.preventDefault();
}

bool CSceneFrame::isAndroid() const { return _platform == CPlatform::ANDROID; }
bool CSceneFrame::isIOS() const { return _platform == CPlatform::IOS; }

// ---- pointer ----

void CSceneFrame::mouseDownFunction(rt::MouseEvent& event) {
  _mouseDown = true;
  _mouseDownTime = rt::getTimer();
  _mouseDownPos = _mousePos = {event.stageX, event.stageY};
  _mouseDrag = _mouseDragLength = {};
  // Emptying the log keeps the jump from the last pointer position to this touch out of the
  // velocity and the flick.
  _mouseLog.clear();
}

void CSceneFrame::mouseUpFunction(rt::MouseEvent& event) {
  const rt::Point at{event.stageX, event.stageY};
  // Measured while the log and path still describe this touch. A release without a recorded press
  // leaves the previous measurement in place.
  if (_mouseDown) _ended = measureTo(at);
  _mouseDown = false;
  _mousePos = at;
}

std::optional<rt::Point> CSceneFrame::mousePosPrev() const {
  if (_mouseLog.size() < 2) return std::nullopt;
  return _mouseLog[1];
}

bool CSceneFrame::isTap(double downMs, rt::Point distance) {
  return downMs < TAP_MS && std::hypot(distance.x, distance.y) < TAP_PX;
}
bool CSceneFrame::isTap(TapDistance distance) const {
  // A button is released on the touch-up event, which the application's frame object hears
  // before this one: while this one still counts the finger down, the touch is measured up to
  // the pointer and the clock of the moment; once it has heard the release, up to the release.
  // Either way the last stretch, which no frame sampled, counts too.
  const rt::Stage* st = stage();
  const Measure m = _mouseDown && st ? measureTo(st->pointer()) : _ended;
  return isTap(m.ms, distance == TapDistance::FromStart ? m.drag : m.path);
}

// Adds the stretch since the last sampled position to the path. A touch that began at x 100, was
// last sampled at 130 with a path of 30 and ends at 120 has a drag of 20 and a path of 40. With no
// sample yet, the stretch starts at the touch-down position.
CSceneFrame::Measure CSceneFrame::measureTo(rt::Point at) const {
  const rt::Point last = _mouseLog.empty() ? _mouseDownPos : _mouseLog.front();
  return {rt::getTimer() - _mouseDownTime, minus(at, _mouseDownPos),
          {_mouseDragLength.x + std::abs(at.x - last.x), _mouseDragLength.y + std::abs(at.y - last.y)}};
}

// Not quite the opposite of a tap: a touch of exactly 200 ms or 50 px is neither.
bool CSceneFrame::mouseMoved() const {
  return _mouseDownLength > TAP_MS || std::hypot(_mouseDrag.x, _mouseDrag.y) > TAP_PX;
}
// True only in the one frame that reports the release, and for either direction.
bool CSceneFrame::mouseFlickedX() const {
  return _mouseRelease && std::abs(_mouseFlickVel.x) >= FLICK_SPEED;
}
bool CSceneFrame::mouseFlickedY() const {
  return _mouseRelease && std::abs(_mouseFlickVel.y) >= FLICK_SPEED;
}

// Saves the fields by value and puts them back afterwards, so anything fn changes in them is lost.
// Position, log, drag and touch-down time stay visible to fn.
void CSceneFrame::withoutTouch(const std::function<void()>& fn) {
  const auto touch = std::tuple(_mouseDown, _mouseDownPrev, _mouseTrigger, _mouseRelease, _doubleTap, _mouseVel,
                                _mouseAccel, _mouseFlickVel);
  _mouseDown = _mouseDownPrev = _mouseTrigger = _mouseRelease = _doubleTap = false;
  _mouseVel = _mouseAccel = _mouseFlickVel = {};
  fn();
  std::tie(_mouseDown, _mouseDownPrev, _mouseTrigger, _mouseRelease, _doubleTap, _mouseVel, _mouseAccel,
           _mouseFlickVel) = touch;
}

void CSceneFrame::onFrame() {
  const int now = rt::getTimer();
  // Read from the stage because only press and release are listened for, not movement. Without a
  // stage the position of the last event stays.
  if (auto* st = stage()) _mousePos = st->pointer();
  if (int(_mouseLog.size()) >= MOUSE_LOG_NUM) _mouseLog.pop_back();
  _mouseLog.push_front(_mousePos);
  _mouseVelPrev = _mouseVel;
  _mouseVel = _mouseLog.size() > 1 ? minus(_mousePos, _mouseLog[1]) : rt::Point{};
  _mouseAccel = minus(_mouseVel, _mouseVelPrev);
  // Runs on after the release, until the next touch-down sets a new start time.
  _mouseDownLength = now - _mouseDownTime;
  _mouseTrigger = _mouseDown && !_mouseDownPrev;
  _mouseRelease = !_mouseDown && _mouseDownPrev;
  // Three samples are needed. Positions 0, 30 and 60 give 60 / 3 = 20, which just reaches
  // FLICK_SPEED.
  if (_mouseLog.size() > 2) {
    rt::Point d = minus(_mousePos, _mouseLog[2]);
    _mouseFlickVel = {d.x / 3, d.y / 3};
  } else {
    _mouseFlickVel = {};
  }
  if (_mouseDown) {
    _mouseDrag = minus(_mousePos, _mouseDownPos);
    _mouseDragLength.x += std::abs(_mouseVel.x);
    _mouseDragLength.y += std::abs(_mouseVel.y);
  }
  // The frame that reports a press starts its drag at zero, whatever was added just above.
  if (_mouseTrigger) _mouseDrag = _mouseDragLength = {};
  if (_mouseRelease) {
    // Compared before the stored release time is replaced. Being written only on a release,
    // _doubleTap keeps its value until the next one.
    _doubleTap = now - _prevReleaseTime <= DOUBLE_TAP_TIME;
    _prevReleaseTime = now;
  }

  main();

  // Counted before the scene change, which sets _frame back to 0, so the first main() of a new
  // scene sees 0.
  ++_frame;
  ++_frameTotal;
  if (!_sceneNext.empty()) applySceneChange();
  applyStateChanges();
  updateButtons();
  // Comes last, so that main() and updateButtons() work with the same previous state. Earlier, a
  // press would be lost to the comparison in the next frame if a handler changed _mouseDown in
  // between.
  _mouseDownPrev = _mouseDown;
}

// ---- scenes ----

void CSceneFrame::changeScene(const std::string& name, bool force) {
  if (_changingScene) {
    // Reached when a hook asks for a scene in the middle of a change. Kept apart, because
    // _sceneNext is still in use and is overwritten when the change ends.
    if (!_sceneAskedDuringChange || force) _sceneAskedDuringChange = name;
    return;
  }
  if (_sceneNext.empty() || force) _sceneNext = name;
}

void CSceneFrame::resetScene() {
  if (_scene.empty()) return;
  changeScene(SCENE_RESET, true);
}

void CSceneFrame::applySceneChange() {
  _changingScene = true;
  onSceneEnd(_scene, _sceneNext);
  // Cleared after onSceneEnd(), which can still read the old scene's values, and before the
  // playhead enters the new scene.
  _var = rt::Value::Map{};
  _top->gotoAndPlay(_sceneNext);
  // Resetting "game" sends the playhead to "null" and then back to "game". onSceneEnd() is told
  // "game" and "null", and onSceneChanged() gets "game" with "null" as the previous scene.
  if (_sceneNext == SCENE_RESET) {
    _sceneNext = _scene;
    _scene = SCENE_RESET;
    _top->gotoAndPlay(_sceneNext);
  }
  onSceneChanged(_sceneNext, _scene);
  _scene = _sceneNext;
  _frame = 0;
  _changingScene = false;
  // The hooks may ask for the next scene already; it is entered at the end of the next frame,
  // so that every scene gets its own change with both hooks and its label.
  _sceneNext = _sceneAskedDuringChange.value_or("");
  _sceneAskedDuringChange.reset();
}

// ---- states ----

std::string CSceneFrame::getState(int slot) {
  // Asking for an unknown slot creates it, and its frames are counted from then on.
  return _states.try_emplace(slot, StateSlot{STATE_NONE, "", 0}).first->second.state;
}

bool CSceneFrame::stateIs(const std::string& name, int slot) { return getState(slot) == name; }

int CSceneFrame::getStateFrame(int slot) {
  return _states.try_emplace(slot, StateSlot{"", "", 0}).first->second.frame;
}

void CSceneFrame::changeState(const std::string& name, bool immediate, int slot) {
  if (immediate) {
    // The marker fills next, so later ordinary requests in this frame are ignored, and
    // applyStateChanges() resets the frame count without touching the state.
    _states[slot] = StateSlot{name, STATE_INVALID, 0};
    return;
  }
  auto [it, created] = _states.try_emplace(slot, StateSlot{"", name, 0});
  if (!created && it->second.next.empty()) it->second.next = name;
}

void CSceneFrame::applyStateChanges() {
  for (auto& [slot, s] : _states) {
    // Raised before the check, so a slot that changes still ends at 0 and the next main() sees 0
    // as its first frame.
    ++s.frame;
    if (s.next.empty()) continue;
    if (s.next != STATE_INVALID) s.state = s.next;
    s.next.clear();
    s.frame = 0;
  }
}

// ---- top clip ----

void CSceneFrame::cleanTop(const std::vector<const rt::DisplayObject*>& keep) {
  // Going backwards, a removal does not shift the children still to be visited.
  for (int i = _top->numChildren() - 1; i >= 0; --i) {
    if (i >= _top->numChildren()) continue;  // a removal took more than one child with it
    const rt::DisplayObject* child = _top->getChildAt(i).get();
    if (child == _node.get() || std::find(keep.begin(), keep.end(), child) != keep.end()) continue;
    _top->removeChildAt(i);
  }
}

void CSceneFrame::getURL(const std::string& url) { rt::openInBrowser(url); }
