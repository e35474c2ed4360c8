#include "host/demo.h"

#include <memory>

#include "runtime/movie_clip.h"

namespace host {
namespace {

// Depth first, so that the parts may sit at any depth of the root clip.
std::shared_ptr<rt::MovieClip> findClip(const rt::Container& in, std::string_view name) {
  for (const auto& child : in.children()) {
    if (child->name() == name)
      if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(child)) return clip;
    if (auto c = std::dynamic_pointer_cast<rt::Container>(child))
      if (auto found = findClip(*c, name)) return found;
  }
  return nullptr;
}

}  // namespace

rt::Status startDemo(const rt::Library& library, rt::Stage& stage) {
  auto root = std::dynamic_pointer_cast<rt::Container>(library.create("DemoRoot"));
  if (!root) return rt::Status::failure("the library has no clip DemoRoot");
  stage.addChild(root);
  // Parts are looked up at each touch: timeline children come and go with the playhead.
  auto pressed = std::make_shared<bool>(false);
  stage.addEventListener(rt::events::MOUSE_DOWN, [root, pressed](rt::Event& e) {
    auto* m = e.as<rt::MouseEvent>();
    auto button = findClip(*root, "btnDemo");
    if (!m || !button || !button->hitTestPoint(m->stageX, m->stageY, true)) return;
    *pressed = true;
    button->gotoAndStop("down");
    if (auto star = findClip(*root, "star")) star->gotoAndPlay("bounce");
  });
  stage.addEventListener(rt::events::MOUSE_UP, [root, pressed](rt::Event&) {
    if (!*pressed) return;
    *pressed = false;
    if (auto button = findClip(*root, "btnDemo")) button->gotoAndStop("up");
  });
  return {};
}

}  // namespace host
