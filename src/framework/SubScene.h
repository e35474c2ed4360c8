#pragma once
// The frame object of a running sub-game, on the sub-game's clip. It records the pointer like the
// application's but leaves the buttons to the application, which forwards releases to it.
#include <memory>

#include "framework/CSceneFrame.h"
#include "framework/Sub.h"

class SubScene : public CSceneFrame {
 public:
  explicit SubScene(std::shared_ptr<rt::MovieClip> top) : CSceneFrame(std::move(top)) {}

  // Removes the per-frame, touch, activation and key registrations of the constructor.
  void Dispose() { removeListeners(); }
  // Asks the application that runs this sub-game to close it; one that no application runs has
  // nobody to ask.
  void exit();

  // What the application that runs this sub-game shares with it (`sub()` of the application);
  // given when the sub-game starts.
  Sub& appSub() const { return *_appSub; }
  void joinApp(Sub& shared) { _appSub = &shared; }

 private:
  Sub* _appSub = nullptr;
};
