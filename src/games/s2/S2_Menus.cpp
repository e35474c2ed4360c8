// The menu strips of the creams, the chocolate and the decorations: followed by the finger, pushed
// on by the arrows while a drag rests on them, flicked, and tapped.
#include "framework/ClipPart.h"
#include "games/s2/S2_Main.h"
#include "games/s2/S2_Sub.h"
#include "utils/ScrollStrip.h"

namespace {

// Strips are held within the screen's width; a flicked one moves and then slows.
constexpr ScrollStrip STRIP{768, ScrollStrip::Slowing::AfterMove};

}  // namespace

int S2_Sub::itemUnder(const rt::DisplayObject& strip, int count) const {
  const auto* holder = dynamic_cast<const rt::Container*>(&strip);
  if (!holder) return -1;
  for (int j = 0; j < count; ++j)
    if (isOn(holder->getChildByName("item" + std::to_string(j)).get(), app->mousePos())) return j;
  return -1;
}

void S2_Sub::dragStrip(rt::DisplayObject& strip, std::optional<Arrows> arrows) {
  double dx = app->mouseVel().x;
  if (arrows && pointerOn(arrows->right)) dx -= SCROLL_SPEED;
  if (arrows && pointerOn(arrows->left)) dx += SCROLL_SPEED;
  STRIP.follow(strip, dx);
}

void S2_Sub::glideStrip(rt::DisplayObject& strip) { STRIP.coast(strip, _velocity); }

bool S2_Sub::tapped() const { return app->isTap(CSceneFrame::TapDistance::FromStart); }

bool S2_Sub::pointerOn(const std::string& path) const { return isOn(part(path).get(), app->mousePos()); }
