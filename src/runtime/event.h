#pragma once
// Events and their dispatch. Listeners are called in the order they were added; one added during a
// dispatch first runs at the next dispatch, one removed during a dispatch is not called again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class EventDispatcher;

namespace events {
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* ADDED = "added";
inline constexpr const char* REMOVED = "removed";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* CHANGE = "change";
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* PROGRESS = "progress";
inline constexpr const char* IO_ERROR = "ioError";
inline constexpr const char* TIMER = "timer";
inline constexpr const char* TIMER_COMPLETE = "timerComplete";
inline constexpr const char* GESTURE_ROTATE = "gestureRotate";
inline constexpr const char* GESTURE_ZOOM = "gestureZoom";
inline constexpr const char* GESTURE_PAN = "gesturePan";
}  // namespace events

struct Event {
  explicit Event(std::string type, bool cancelable = false)
      : type(std::move(type)), cancelable(cancelable) {}
  virtual ~Event() = default;

  std::string type;
  bool cancelable = false;
  EventDispatcher* target = nullptr;

  void preventDefault() {
    if (cancelable) defaultPrevented_ = true;
  }
  bool isDefaultPrevented() const { return defaultPrevented_; }
  template <class T>
  T* as() {
    return dynamic_cast<T*>(this);
  }

 private:
  bool defaultPrevented_ = false;
};

struct MouseEvent : Event {
  MouseEvent(std::string type, double stageX, double stageY)
      : Event(std::move(type)), stageX(stageX), stageY(stageY) {}
  double stageX, stageY;
};

// Key codes of the runtime; hosts map their devices onto these.
namespace keys {
inline constexpr int BACK = 0x01000016;  // Escape and a device's Back key both arrive as this
inline constexpr int ENTER = 13;
inline constexpr int BACKSPACE = 8;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
}  // namespace keys

struct KeyboardEvent : Event {
  KeyboardEvent(std::string type, int keyCode) : Event(std::move(type), true), keyCode(keyCode) {}
  int keyCode;
};

// Loads report how far they are; bytesTotal is 0 while unknown.
struct ProgressEvent : Event {
  ProgressEvent(std::string type, std::uint64_t loaded, std::uint64_t total)
      : Event(std::move(type)), bytesLoaded(loaded), bytesTotal(total) {}
  std::uint64_t bytesLoaded, bytesTotal;
};

enum class GesturePhase { Begin, Update, End, All };

// Two-finger gestures: rotation in degrees, scale factors, offset in stage pixels, all relative
// to the previous event of the gesture.
struct GestureEvent : Event {
  GestureEvent(std::string type, GesturePhase phase) : Event(std::move(type)), phase(phase) {}
  GesturePhase phase;
  double stageX = 0, stageY = 0;
  double rotation = 0, scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
};

using Listener = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher();

  // Per-frame listeners ("enterFrame") join one run-wide list: every frame they are called in the
  // order they were added, whatever object they were added on and whether or not it is shown.
  ListenerId addEventListener(const std::string& type, Listener fn);
  void removeEventListener(ListenerId id);
  void removeAllEventListeners();
  bool hasEventListener(const std::string& type) const;
  // Returns false when a listener prevented the default action.
  bool dispatchEvent(Event& event);

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
};

// Sends one per-frame event to every per-frame listener of the run.
void dispatchEnterFrame();

}  // namespace rt
