/*
 * Turns host input into events on the display tree and keeps the pointer and focus state that goes
 * with it. Pointer and key events pass through one routing function that prefers the modal object,
 * while activation goes straight to the stage's own listeners. State changes come before the
 * matching event, so listeners see the new values.
 */
#include "runtime/stage.h"

#include "runtime/render_cache.h"
#include "runtime/text_field.h"

namespace rt {
namespace {
Stage* currentStage = nullptr;

// The topmost shown editable field under a stage point, searching front to back.
std::shared_ptr<TextField> editableAt(const Container& c, double x, double y) {
  if (!c.visible()) return nullptr;
  const auto& kids = c.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    if (!(*it)->visible()) continue;
    if (auto tf = std::dynamic_pointer_cast<TextField>(*it)) {
      // A field that is not editable or not hit doesn't end the search; siblings behind it are
      // still tried.
      if (tf->editable() && tf->hitTestPoint(x, y, true)) return tf;
    } else if (auto sub = std::dynamic_pointer_cast<Container>(*it)) {
      if (auto found = editableAt(*sub, x, y)) return found;
    }
  }
  return nullptr;
}
}  // namespace

Stage::Stage(int width, int height)
    : width_(width), height_(height), previous_(currentStage), renderCache_(std::make_unique<RenderCache>()) {
  currentStage = this;
}

Stage::~Stage() {
  if (currentStage == this) currentStage = previous_;
}

Stage* Stage::current() { return currentStage; }

void Stage::pointerPress(double x, double y) {
  pointer_ = {x, y};
  down_ = true;
  // A press that hits no editable field yields null and so clears the focus. Under a modal object
  // the focus stays as it was.
  if (!modal()) setFocus(editableAt(*this, x, y));
  MouseEvent e(events::MOUSE_DOWN, x, y);
  sendInput(e);
}

void Stage::pointerMove(double x, double y) {
  pointer_ = {x, y};
  MouseEvent e(events::MOUSE_MOVE, x, y);
  sendInput(e);
}

void Stage::pointerRelease(double x, double y) {
  pointer_ = {x, y};
  down_ = false;
  MouseEvent e(events::MOUSE_UP, x, y);
  sendInput(e);
}

bool Stage::keyPress(int keyCode) {
  // The deletion comes before the event, so a listener that prevents the default doesn't undo it.
  if (auto* f = focus(); f && !modal() && keyCode == keys::BACKSPACE) f->deleteBackward();
  KeyboardEvent e(events::KEY_DOWN, keyCode);
  return sendInput(e);
}

void Stage::keyRelease(int keyCode) {
  KeyboardEvent e(events::KEY_UP, keyCode);
  sendInput(e);
}

void Stage::typeText(const std::string& utf8) {
  if (auto* f = focus(); f && !modal()) f->typeText(utf8);
}

void Stage::activate() {
  Event e(events::ACTIVATE, true);
  dispatchEvent(e);
}

void Stage::deactivate() {
  Event e(events::DEACTIVATE, true);
  dispatchEvent(e);
}

bool Stage::sendInput(Event& e) {
  // The locked pointer keeps the modal object alive during its dispatch. Once that object is gone,
  // events reach the stage again.
  if (auto m = modal_.lock()) return m->dispatchEvent(e);
  return dispatchEvent(e);
}

void Stage::setFocus(const std::shared_ptr<TextField>& field) { focus_ = field; }

}  // namespace rt
