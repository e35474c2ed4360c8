#pragma once
// The frame object of a running sub-game, on the sub-game's clip. It records the pointer like the
// application's but leaves the buttons to the application, which forwards releases to it.
#include <memory>

#include "framework/CSceneFrame.h"

class SubScene : public CSceneFrame {
 public:
  explicit SubScene(std::shared_ptr<rt::MovieClip> top) : CSceneFrame(std::move(top)) {}

  // Removes the per-frame, touch, activation and key registrations of the constructor.
  void Dispose() { removeListeners(); }
  // Asks the application to close this sub-game.
  void exit();
};
