#pragma once
// What the title and the running sub-game share: the shop in the carousel's focus (the sub-game
// that opens), the running sub-game's frame object, the option panel's scrolling speed and the
// award request of the sub-games' gallery. The application frame's state slot 2 is lent to the
// sub-games through it.
#include <memory>
#include <string>

#include "runtime/display_object.h"
#include "runtime/movie_clip.h"

class CAppBase;
class SubScene;

class Sub {
 public:
  // The state slot of the application frame that the sub-games use for award mode.
  static constexpr int STATE_SLOT = 2;

  static inline CAppBase* app = nullptr;
  static inline std::shared_ptr<rt::MovieClip> top;  // the root clip
  static inline int subId = 0;
  // The running sub-game; it sets itself when it starts, the title clears it when it closes.
  static inline std::shared_ptr<SubScene> scene;
  static inline double vel = 0;  // pixels per frame
  static inline bool goAward = false;

  // Keeps the application and its root clip; the first shop in focus is chosen at random.
  static void Init(CAppBase* application, int shops);
  // Forgets everything, as before Init (a new run in the same process).
  static void Reset();

  static std::string state();
  static int stateFrame();
  static void changeState(const std::string& name, bool immediate = false);
  static bool stateIs(const std::string& name);
};
