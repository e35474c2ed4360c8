#pragma once
// The app as the hosts start it, from the committed clip library, on the virtual clock with a
// seeded random, its storage in a fresh folder and its server a scripted one on loopback. Touches
// go through the stage between frames, as a host feeds them. Answers of the server reach the app
// only where a test settles (and before a quit), so every frame sees the same answers at each run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppMain.h"
#include "framework/CButton.h"
#include "games/shell/SubGameShell.h"
#include "runtime/library.h"
#include "runtime/movie_clip.h"
#include "runtime/player.h"
#include "service_fixture.h"

namespace apptest {

class AppTest : public nettest::ServiceTest {
 protected:
  AppTest();
  ~AppTest() override;

  // A run of the app, as a launch: a new library, player and root clip on the same storage.
  void launch(std::uint64_t seed = 24);
  void quit();
  // Runs frames up to the application's first title frame.
  void launchToTitle(std::uint64_t seed = 24);
  // The guide has been closed in an earlier run.
  void rememberGuideClosed();

  void ticks(int n = 1);
  rt::Stage& stage() { return player->stage(); }
  AppMain& app() { return *AppMain::ins(); }
  rt::MovieClip& root() { return *root_; }
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> part(const std::string& path) {
    return root_->childAt<T>(path);
  }

  // A touch at a stage point, pressed and lifted one frame apart (a tap), then a frame to see it.
  void tap(double x, double y);
  // Presses the centre of the registered button with that id; false when none is in view.
  bool tapButton(const std::string& id);
  // Presses at (x, y), moves by (dx, dy) every frame for frames frames, holds still for still
  // frames, then lifts a step further on (liftAhead) or where it is.
  void drag(double x, double y, double dx, double dy, int frames, int still, bool liftAhead);
  // Lets the answers through, waits until every one has reached the app, then runs a frame.
  void settle();

  // The shop in focus becomes k (strip and focus set at once, as after a finished glide).
  void focusShop(int k);
  // Opens sub-game k from the title and runs up to its title scene.
  SubGameShell& openSubGame(int k);
  SubGameShell* running();

  std::unique_ptr<rt::Library> library;
  std::unique_ptr<rt::Player> player;

 private:
  std::shared_ptr<rt::MovieClip> root_;
};

}  // namespace apptest
