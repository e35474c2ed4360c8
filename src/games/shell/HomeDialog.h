#pragma once
// The home button and its dialog ("checkHome" on the sub-game clip), for every scene that asks
// before the child goes back to the sub-game's title: btnHome opens the dialog, btnHomeYes goes
// home and btnHomeNo back to the scene, and the dialog fades in and out. While it asks (state
// "home" in the shell's slot HOME_SLOT) the scene under it takes none of its buttons. The scene
// says what btnHome does at the moment; the dialog carries it out.
#include <string>

class SubGameShell;

class HomeDialog {
 public:
  static constexpr const char* STATE_HOME = "home";

  // What btnHome does now: nothing while refused; with a leave sound, it goes home at once, with
  // that sound; otherwise it asks.
  struct Press {
    bool refused = false;
    const char* leaveSound = nullptr;
  };

  explicit HomeDialog(SubGameShell& shell) : _shell(shell) {}

  // The home button and the dialog's buttons; true when the release was theirs.
  bool buttonRelease(const std::string& id, Press press);
  bool asking() const;
  // Asking, or still fading out: a touch that begins now is the dialog's.
  bool shown() const;

 private:
  void fade(double alpha);

  SubGameShell& _shell;
};
