#pragma once
// The top of the shown tree. Hosts feed it the pointer, keys, typed text and activation; it keeps
// the pointer position and sends the matching events.
#include <memory>
#include <string>

#include "runtime/container.h"

namespace rt {

class RenderCache;
class TextField;

class Stage : public Container {
 public:
  Stage(int width = 768, int height = 1024);
  ~Stage() override;

  // The stage of the running app (the last one created that is still alive).
  static Stage* current();

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  Point pointer() const { return pointer_; }
  bool pointerDown() const { return down_; }

  // Input from the host, in stage pixels. Each sends its event at once.
  void pointerPress(double x, double y);
  void pointerMove(double x, double y);
  void pointerRelease(double x, double y);
  // Returns true when the key's default action should happen (nobody prevented it): for the
  // Back key, leaving the app.
  bool keyPress(int keyCode);
  void keyRelease(int keyCode);
  void typeText(const std::string& utf8);
  void activate();
  void deactivate();
  void gesture(GestureEvent& e) { sendInput(e); }

  // While set, pointer, gesture and key events go to this object instead of the stage's own listeners, and
  // typed text goes nowhere: a dialog over everything (the parental gate) keeps them from the app.
  void setModal(const std::shared_ptr<DisplayObject>& obj) { modal_ = obj; }
  DisplayObject* modal() const { return modal_.lock().get(); }

  // The editable text field that takes typed text, if any.
  TextField* focus() const { return focus_.lock().get(); }
  void setFocus(const std::shared_ptr<TextField>& field);

  // The rasters the renderer keeps between this stage's frames.
  RenderCache& renderCache() const { return *renderCache_; }

 private:
  bool sendInput(Event& e);  // to the modal object when one is set
  int width_, height_;
  Point pointer_;
  bool down_ = false;
  std::weak_ptr<TextField> focus_;
  std::weak_ptr<DisplayObject> modal_;
  Stage* previous_;
  std::unique_ptr<RenderCache> renderCache_;
};

}  // namespace rt
