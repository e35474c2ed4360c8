#pragma once
// The machinery shared by the application's frame object (CAppBase) and a sub-game's (SubScene):
// once per frame of the top clip it samples the touch pointer, derives velocity, acceleration,
// drag and flick, calls main(), and then applies the scene and state changes that were asked for.
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ClipPart.h"
#include "framework/StateSlot.h"
#include "runtime/container.h"
#include "runtime/event.h"
#include "runtime/geom.h"
#include "runtime/movie_clip.h"
#include "runtime/value.h"

class CButton;
namespace rt {
class Library;
}

class CSceneFrame {
 public:
  static constexpr int STAGE_WIDTH = 1024;
  static constexpr int STAGE_HEIGHT = 768;
  static constexpr int MOUSE_LOG_NUM = 30;
  static constexpr int DOUBLE_TAP_TIME = 333;
  static constexpr const char* SCENE_INIT = "init";
  // A touch is a tap while it is shorter than TAP_MS and has gone less than TAP_PX.
  static constexpr double TAP_MS = 200;
  static constexpr double TAP_PX = 50;
  // How far a touch has gone: from where it began to where it is (mouseDrag), or along the way it
  // took, back and forth counted (mouseDragLength). Each screen says which of the two it means.
  enum class TapDistance { FromStart, AlongPath };

  CSceneFrame(const CSceneFrame&) = delete;
  CSceneFrame& operator=(const CSceneFrame&) = delete;
  virtual ~CSceneFrame();

  // Hooks for subclasses.
  virtual void main() {}
  virtual void onSceneEnd(const std::string& /*scene*/, const std::string& /*nextScene*/) {}
  virtual void onSceneChanged(const std::string& /*newScene*/, const std::string& /*previousScene*/) {}
  virtual void buttonTrigger(CButton& /*button*/) {}
  virtual bool buttonRelease(CButton& /*button*/) { return false; }
  // The Back key's default would leave the app; the frame keeps it.
  virtual void keyDownFunction(rt::KeyboardEvent& event);
  virtual void keyUpFunction(rt::KeyboardEvent& /*event*/) {}
  virtual void onDeactivate(rt::Event& event) { event.preventDefault(); }
  virtual void onActivate(rt::Event& event) { event.preventDefault(); }

  // Scenes: the last request of a frame wins, unless force is false and one is pending.
  void changeScene(const std::string& name, bool force = true);
  // Re-enters the current scene by way of the label "null".
  void resetScene();

  // States in numbered slots; the first request of a frame wins, an immediate one holds at once.
  std::string getState(int slot = 0);
  bool stateIs(const std::string& name, int slot = 0);
  int getStateFrame(int slot = 0);
  void changeState(const std::string& name, bool immediate = false, int slot = 0);

  // Removes every child of the top clip, last to first, but this frame object and those in keep.
  void cleanTop(const std::vector<const rt::DisplayObject*>& keep = {});

  static void getURL(const std::string& url);

  // The empty display object by which this frame object sits on its top clip.
  const std::shared_ptr<rt::Sprite>& node() const { return _node; }
  const std::shared_ptr<rt::MovieClip>& top() const { return _top; }
  // The clip library the top clip came from, which makes the scene's pieces; null for a top clip
  // made without one.
  const rt::Library* library() const;
  // The top clip's part at path, null while the current frame does not show it.
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(std::string_view path) const {
    return partOf<T>(_top, path);
  }
  const std::string& os() const { return _os; }
  const std::string& platform() const { return _platform; }
  bool isAndroid() const;
  bool isIOS() const;
  const rt::Point& resolution() const { return _resolution; }
  const std::string& scene() const { return _scene; }
  const std::string& sceneNext() const { return _sceneNext; }
  int frame() const { return _frame; }
  int frameTotal() const { return _frameTotal; }
  const std::map<int, StateSlot>& states() const { return _states; }

  bool mouseDown() const { return _mouseDown; }
  bool mouseDownPrev() const { return _mouseDownPrev; }
  bool mouseTrigger() const { return _mouseTrigger; }
  bool mouseRelease() const { return _mouseRelease; }
  const rt::Point& mousePos() const { return _mousePos; }
  // The position one frame earlier; absent on the first frame after a touch-down.
  std::optional<rt::Point> mousePosPrev() const;
  const std::deque<rt::Point>& mouseLog() const { return _mouseLog; }
  const rt::Point& mouseVel() const { return _mouseVel; }
  const rt::Point& mouseMove() const { return _mouseVel; }
  const rt::Point& mouseVelPrev() const { return _mouseVelPrev; }
  const rt::Point& mouseMovePrev() const { return _mouseVelPrev; }
  const rt::Point& mouseAccel() const { return _mouseAccel; }
  double mouseDownTime() const { return _mouseDownTime; }      // NaN before the first touch
  double mouseDownLength() const { return _mouseDownLength; }  // NaN until then, too
  const rt::Point& mouseDrag() const { return _mouseDrag; }
  const rt::Point& mouseDragLength() const { return _mouseDragLength; }
  const rt::Point& mouseDownPos() const { return _mouseDownPos; }
  const rt::Point& mouseFlickVel() const { return _mouseFlickVel; }
  bool doubleTap() const { return _doubleTap; }
  int prevReleaseTime() const { return _prevReleaseTime; }
  // The touch of the moment (or the one just released) is a tap, its distance measured so, up to
  // the release when it has just ended.
  bool isTap(TapDistance distance) const;
  static bool isTap(double downMs, rt::Point distance);
  // Held longer than TAP_MS or dragged farther than TAP_PX from where it began.
  bool mouseMoved() const;
  bool mouseFlickedX() const;
  bool mouseFlickedY() const;

 protected:
  explicit CSceneFrame(std::shared_ptr<rt::MovieClip> top);

  // Touch events arrive between frames; the base only records the pointer.
  virtual void mouseDownFunction(rt::MouseEvent& event);
  virtual void mouseUpFunction(rt::MouseEvent& event);
  // Runs after the state slots, before the pointer's down state is carried into the next frame.
  virtual void updateButtons() {}
  // Drops the seven registrations made at construction; safe to call more than once.
  void removeListeners();
  rt::Stage* stage() const;
  // Runs fn with the pointer reading as lifted and still, for a part of the scene that must not
  // see the touch of the moment (one that belongs to a dialog over it).
  void withoutTouch(const std::function<void()>& fn);

  // Scene-local values of subclasses; a new empty object at every scene change.
  rt::Value _var = rt::Value::Map{};

 private:
  void onFrame();
  // A touch up to a moment: how long, how far from its start, how far along its way.
  struct Measure {
    double ms;
    rt::Point drag, path;
  };
  // The touch under way, measured up to now with the pointer at `at`.
  Measure measureTo(rt::Point at) const;
  void applySceneChange();
  void applyStateChanges();

  std::shared_ptr<rt::MovieClip> _top;
  std::shared_ptr<rt::Sprite> _node;
  std::weak_ptr<rt::DisplayObject> _stage;
  std::vector<rt::ListenerId> _topListeners, _stageListeners;

  std::string _os, _platform;
  rt::Point _resolution;
  std::string _scene = SCENE_INIT;
  std::string _sceneNext;
  // A scene asked for while a change is being applied waits for the next frame's change.
  bool _changingScene = false;
  std::optional<std::string> _sceneAskedDuringChange;
  int _frame = 0, _frameTotal = 0;
  std::map<int, StateSlot> _states;

  bool _mouseDown = false, _mouseDownPrev = false, _mouseTrigger = false, _mouseRelease = false;
  rt::Point _mousePos, _mouseVel, _mouseVelPrev, _mouseAccel, _mouseDrag, _mouseDragLength,
      _mouseDownPos, _mouseFlickVel;
  std::deque<rt::Point> _mouseLog;
  double _mouseDownTime;
  double _mouseDownLength;
  int _prevReleaseTime = 0;
  bool _doubleTap = false;
  // The last touch that ended, measured up to its release; none before the first.
  Measure _ended{std::numeric_limits<double>::quiet_NaN(), {}, {}};
};
