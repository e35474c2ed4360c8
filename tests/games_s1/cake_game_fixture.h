#pragma once
// A sub-game as a child plays it, for any sub-game's scene class Game: its parts found by path in
// the scene clip "main", touches pressed and lifted through the stage, buttons pressed by id.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_fixture.h"
#include "runtime/geom.h"

namespace apptest {

template <class Game>
class SubGameFixture : public AppTest {
 protected:
  Game& game() {
    auto* scene = dynamic_cast<Game*>(running());
    EXPECT_NE(scene, nullptr);
    return *scene;
  }
  std::string state() { return game().getState(); }
  // Sub-game k opened from the title, started, and its how-to pages passed into scene "main".
  void openToMain(int k) {
    rememberGuideClosed();
    launchToTitle();
    openSubGame(k);
    pressButton("btnStart");
    ticks();
    pressButton("btnNext");
    ticks();
    ASSERT_EQ(game().scene(), SubGameShell::SCENE_MAIN);
  }
  // A part of the scene clip "main", by its dotted path.
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> piece(const std::string& path) {
    return game().mainClip()->template childAt<T>(path);
  }
  // The middle of a part of "main", in stage coordinates.
  rt::Point centreOf(const std::string& path) {
    auto obj = piece(path);
    EXPECT_TRUE(obj) << path;
    if (!obj) return {};
    rt::Rect r = obj->getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  void press(rt::Point p) { stage().pointerPress(p.x, p.y); }
  void release(rt::Point p) { stage().pointerRelease(p.x, p.y); }
  void moveTo(rt::Point p) { stage().pointerMove(p.x, p.y); }
  // Pressed and lifted one frame apart, then a frame to see it.
  void tapAt(rt::Point p) { tap(p.x, p.y); }
  void tapPart(const std::string& path) { tapAt(centreOf(path)); }
  // Presses the visible button with that id; fails the test when there is none.
  void pressButton(const std::string& id) { ASSERT_TRUE(tapButton(id)) << id; }
  // Runs frames until the state is reached, at most limit frames; true when it was.
  bool runUntilState(const std::string& wanted, int limit = 400) {
    for (int i = 0; i < limit && state() != wanted; ++i) ticks();
    return state() == wanted;
  }
};

}  // namespace apptest
