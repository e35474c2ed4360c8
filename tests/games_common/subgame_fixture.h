#pragma once
// A sub-game as a child reaches it: the app from the committed library, the sub-game's shop opened
// from the title, its how-to pages passed, and its scene "main" running with the scene class Game
// (the game itself, or a stand-in on its table). The helpers speak in the child's actions on the
// parts of the scene's clip "main", named by dotted path: tap, drag out of a strip, drop on,
// flick, press home. Touches go through the stage between frames, as a host feeds them, and each
// action ends with a frame to see it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "framework/CButton.h"
#include "framework/ClipPart.h"
#include "games/shell/SubGameShell.h"
#include "runtime/geom.h"
#include "runtime/movie_clip.h"

namespace subgametest {

template <class Game>
class SubGameTest : public apptest::AppTest {
 protected:
  static constexpr int INDEX = Game::TABLE.index;

  void SetUp() override {
    rememberGuideClosed();
    launchToTitle();
    library->registerAction("S" + std::to_string(INDEX) + "_Main.create", &SubGameShell::create<Game>);
    openSubGame(INDEX);
    pressButton("btnStart");
    ticks();
    if (game().scene() == SubGameShell::SCENE_DESC) {
      pressButton("btnNext");
      ticks();
    }
    ASSERT_EQ(game().scene(), SubGameShell::SCENE_MAIN);
  }

  Game& game() {
    auto* scene = dynamic_cast<Game*>(running());
    EXPECT_NE(scene, nullptr);
    return *scene;
  }
  std::string state() { return game().getState(); }
  // A part of the scene clip "main", by its dotted path.
  template <class T = rt::DisplayObject>
  std::shared_ptr<T> piece(const std::string& path) {
    return partOf<T>(game().template part<rt::MovieClip>(SubGameShell::SCENE_MAIN), path);
  }
  // The middle of a part of "main", in stage coordinates.
  rt::Point centreOf(const std::string& path) {
    auto obj = piece(path);
    EXPECT_TRUE(obj) << path;
    if (!obj) return {};
    rt::Rect r = obj->getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // Runs frames until the state is reached, at most limit frames; true when it was.
  bool runUntilState(const std::string& wanted, int limit = 400) {
    for (int i = 0; i < limit && state() != wanted; ++i) ticks();
    return state() == wanted;
  }
  // The game's sound of that name is playing.
  bool sounding(const std::string& id) {
    auto sound = game().sound().Get(id);
    return sound && sound->isPlaying();
  }
  // One action of the child's, and the game's effects that should be playing right after it.
  struct SoundStep {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> sounds;
  };
  // Takes the steps in order, each with the effects stopped first, and checks which of the
  // watched effects play after each.
  void expectSounds(const std::vector<std::string>& watched, const std::vector<SoundStep>& steps) {
    for (const SoundStep& step : steps) {
      game().sound().StopAllSE();
      step.act();
      std::vector<std::string> playing;
      for (const auto& id : watched)
        if (sounding(id)) playing.push_back(id);
      EXPECT_EQ(playing, step.sounds) << step.what << " (state " << state() << ")";
    }
  }
  // The middle of the item at path, in stage coordinates, after its strip (the part at path
  // strip) has been scrolled, as a child would, so far that the middle lies between x left and
  // x right.
  rt::Point inView(const std::string& strip, const std::string& item, double right, double left = 0) {
    auto part = piece(strip);
    if (!part) return centreOf(item);
    if (const double beyond = centreOf(item).x - right; beyond > 0) part->setX(part->x() - beyond);
    if (const double before = left - centreOf(item).x; before > 0) part->setX(part->x() + before);
    return centreOf(item);
  }

  // The button with that id, pressed at frame pressedAt of "main" while it grows in and held on
  // until frame grown, from which it keeps its size: it is shown at full size, pressed, and whole
  // again once the finger slides off it.
  void expectGrownWhilePressed(const std::string& id, int pressedAt, int grown) {
    auto main = game().template part<rt::MovieClip>(SubGameShell::SCENE_MAIN);
    while (main->currentFrame() < pressedAt) ticks();
    CButton* button = CButton::getByID(id);
    ASSERT_TRUE(button) << id;
    // Its width on the stage against its width unscaled.
    auto shown = [&] { return button->getBounds(nullptr).width / button->getBounds(button).width; };
    ASSERT_GT(shown(), 0.1) << id;
    ASSERT_LT(shown(), 0.9) << id << " is still growing";
    const rt::Rect box = button->getBounds(nullptr);
    const rt::Point on{box.x + box.width / 2, box.y + box.height / 2}, off{on.x < 384 ? on.x + 300 : on.x - 300, on.y};
    press(on);
    ticks();
    while (main->currentFrame() < grown) ticks();
    ticks(3);
    EXPECT_NEAR(shown(), CButton::PRESS_SCALE, 1e-6) << id << ": grown, and pressed";
    moveTo(off);
    ticks();
    EXPECT_NEAR(shown(), 1, 1e-6) << id << ": whole again once the finger slid off";
    release(off);
    ticks();
  }

  // ---- the child's actions ----

  void press(rt::Point p) { stage().pointerPress(p.x, p.y); }
  void release(rt::Point p) { stage().pointerRelease(p.x, p.y); }
  void moveTo(rt::Point p) { stage().pointerMove(p.x, p.y); }
  // Pressed and lifted one frame apart.
  void tapAt(rt::Point p) { tap(p.x, p.y); }
  void tapPart(const std::string& path) { tapAt(centreOf(path)); }
  // Presses the visible button with that id; fails the test when there is none.
  void pressButton(const std::string& id) { ASSERT_TRUE(tapButton(id)) << id; }
  void pressHome() { pressButton("btnHome"); }
  bool homeAsks() { return game().homeDialog().asking(); }
  // Pressed at from, carried in frames equal steps to to, held there a frame (so that it does not
  // fling) and lifted.
  void dragTo(rt::Point from, rt::Point to, int frames) {
    press(from);
    ticks();
    for (int i = 1; i < frames; ++i) {
      const double k = double(i) / frames;
      stage().pointerMove(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
      ticks();
    }
    stage().pointerMove(to.x, to.y);
    ticks(2);
    release(to);
    ticks();
  }
  // Out of a strip, or along it: from the middle of the part at path, by that much.
  void dragFrom(const std::string& path, rt::Point by, int frames) {
    const rt::Point from = centreOf(path);
    dragTo(from, {from.x + by.x, from.y + by.y}, frames);
  }
  // From the middle of one part onto the middle of another.
  void dropOn(const std::string& from, const std::string& onto, int frames = 6) {
    dragTo(centreOf(from), centreOf(onto), frames);
  }
  // From the middle of the part at path, dx a frame for frames frames, and lifted a step further
  // on: the strip under it keeps the speed (two steps over three frames).
  void flick(const std::string& path, double dx, int frames) {
    const rt::Point from = centreOf(path);
    drag(from.x, from.y, dx, 0, frames, 0, true);
  }
};

}  // namespace subgametest
