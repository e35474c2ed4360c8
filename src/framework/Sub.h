#pragma once
// What the title and the running sub-game share: the shop in the carousel's focus (the sub-game
// that opens), the running sub-game's frame object, the option panel's scrolling speed and the
// award request of the sub-games' gallery. The application frame's state slot 2 is lent to the
// sub-games through it. The application owns it and hands it to the sub-game it opens, so it
// lasts as long as that application: a new run starts from a new one.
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

  explicit Sub(CAppBase& application) : app(application) {}
  Sub(const Sub&) = delete;
  Sub& operator=(const Sub&) = delete;

  CAppBase& app;
  std::shared_ptr<rt::MovieClip> top;  // the root clip
  int subId = 0;
  // The running sub-game; it sets itself when it starts, the title clears it when it closes.
  std::shared_ptr<SubScene> scene;
  double vel = 0;  // pixels per frame
  bool goAward = false;

  // Keeps the application's root clip; the first shop in focus is chosen at random.
  void Init(int shops);

  std::string state() const;
  int stateFrame() const;
  void changeState(const std::string& name, bool immediate = false);
  bool stateIs(const std::string& name) const;
};
