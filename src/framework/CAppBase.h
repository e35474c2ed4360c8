#pragma once
// The application's frame object on the root clip: the scene frame plus the touch buttons, which
// it presses, releases and slides off for the whole app.
#include <memory>

#include "framework/CSceneFrame.h"
#include "framework/Sub.h"

class CAppBase : public CSceneFrame {
 public:
  explicit CAppBase(std::shared_ptr<rt::MovieClip> top);
  ~CAppBase() override;

  // The one application frame object; whoever sets _instance owns it.
  static CAppBase* instance() { return _instance; }
  // Ends the application.
  static void exit();
  // Ends the running sub-game and returns to the application's own scenes; a frame object
  // that runs no sub-game has nothing to close.
  virtual void CloseSubScene() {}
  // What the application shares with the sub-game it runs.
  Sub& sub() { return _sub; }

 protected:
  static inline CAppBase* _instance = nullptr;

  void mouseDownFunction(rt::MouseEvent& event) override;
  void mouseUpFunction(rt::MouseEvent& event) override;
  void updateButtons() override;

 private:
  Sub _sub{*this};
};
