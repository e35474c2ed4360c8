#pragma once
// A player with a top clip whose labels are scene names, and frame objects that log their hooks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/CAppBase.h"
#include "framework/CButton.h"
#include "framework/SubScene.h"
#include "runtime/clip_def.h"
#include "runtime/clock.h"
#include "runtime/movie_clip.h"
#include "runtime/player.h"
#include "runtime/trace.h"

namespace rt {
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace rt

namespace frame_test {

// Twelve frames: "init" 1, "a" 3, "b" 5, "null" 7, "c" 9.
inline std::shared_ptr<rt::MovieClip> makeTop() {
  auto def = std::make_shared<rt::ClipDef>();
  def->symbol = "Top";
  def->totalFrames = 12;
  def->labels = {{1, "init"}, {3, "a"}, {5, "b"}, {7, "null"}, {9, "c"}};
  return std::make_shared<rt::MovieClip>(rt::ClipInit{def, "top"});
}

// Logs hooks into a shared list (prefixed by a tag) and runs a per-test main.
template <class Base>
class Logged : public Base {
 public:
  Logged(std::shared_ptr<rt::MovieClip> top, std::vector<std::string>& log, std::string tag)
      : Base(std::move(top)), log_(log), tag_(std::move(tag)) {}

  std::function<void()> onMain;
  std::function<void(const std::string&, const std::string&)> onChanged;
  std::function<bool(CButton&)> onRelease;

  void main() override {
    if (onMain) onMain();
  }
  void onSceneEnd(const std::string& scene, const std::string& next) override {
    add("end " + scene + ">" + next);
  }
  void onSceneChanged(const std::string& scene, const std::string& previous) override {
    add("changed " + scene + "<" + previous);
    if (onChanged) onChanged(scene, previous);
  }
  void buttonTrigger(CButton& b) override { add("trigger " + b.id()); }
  bool buttonRelease(CButton& b) override {
    add("release " + b.id());
    return onRelease ? onRelease(b) : false;
  }
  void keyDownFunction(rt::KeyboardEvent& e) override {
    add("keyDown " + std::to_string(e.keyCode));
    Base::keyDownFunction(e);
  }
  void keyUpFunction(rt::KeyboardEvent& e) override { add("keyUp " + std::to_string(e.keyCode)); }
  void onActivate(rt::Event& e) override {
    add("activate");
    Base::onActivate(e);
  }
  void onDeactivate(rt::Event& e) override {
    add("deactivate");
    Base::onDeactivate(e);
  }
  void mouseDownFunction(rt::MouseEvent& e) override {
    add("down");
    Base::mouseDownFunction(e);
  }
  void mouseUpFunction(rt::MouseEvent& e) override {
    add("up");
    Base::mouseUpFunction(e);
  }
  rt::Value& var() { return this->_var; }

 private:
  void add(const std::string& s) { log_.push_back(tag_ + s); }
  std::vector<std::string>& log_;
  std::string tag_;
};

class App : public Logged<CAppBase> {
 public:
  using Logged<CAppBase>::Logged;
  ~App() override = default;
  void makeInstance() { _instance = this; }
  void CloseSubScene() override { ++closed; }
  int closed = 0;
};
using Sub = Logged<SubScene>;

// A player with the top clip on its stage and a log for the hooks.
struct FrameTest : ::testing::Test {
  FrameTest() {
    top = makeTop();
    player.stage().addChild(top);
  }
  void ticks(int n = 1) {
    for (int i = 0; i < n; ++i) player.tick();
  }
  // Runs one frame in which main does fn.
  template <class Frame>
  void frameDoing(Frame& f, std::function<void()> fn) {
    f.onMain = std::move(fn);
    ticks();
    f.onMain = nullptr;
  }

  rt::Player player;
  std::shared_ptr<rt::MovieClip> top;
  std::vector<std::string> log;
};

// A clock that moves only when a test says so.
struct ManualClock {
  ManualClock() { rt::setClock(clock); }
  void set(double ms) { clock->advance(ms - clock->nowMs()); }
  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
};

// Collects trace lines while alive.
struct TraceCapture {
  TraceCapture() { rt::setTraceSink([this](std::string_view l) { lines.emplace_back(l); }); }
  ~TraceCapture() { rt::setTraceSink(nullptr); }
  std::vector<std::string> lines;
};

}  // namespace frame_test
