/*
 * Shows, hides and fades panels by visibility, timeline frame or interpolation, and prepares cells
 * for taps, keeping no state between calls.
 */
#include "games/shell/ScenePanels.h"

#include "framework/ButtonId.h"
#include "runtime/movie_clip.h"
#include "utils/Interpolation.h"

namespace panels {

void showDialog(const std::shared_ptr<rt::DisplayObject>& dialog, DialogStyle style) {
  if (!dialog) return;
  // A Framed dialog's visibility is left alone: it rests on frame 1, where hideDialog returns it.
  if (style != DialogStyle::Framed) dialog->setVisible(true);
  if (style == DialogStyle::Shown) return;
  if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(dialog)) clip->gotoAndPlay(2);
}

void hideDialog(const std::shared_ptr<rt::DisplayObject>& dialog, DialogStyle style) {
  if (!dialog) return;
  if (style != DialogStyle::Framed) {
    dialog->setVisible(false);
  } else if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(dialog)) {
    clip->gotoAndStop(1);
  }
}

void fade(const std::shared_ptr<rt::DisplayObject>& view, double alpha, int frames, double ms) {
  if (!view) return;
  if (frames > 0) {
    Interpolation::create(view, std::nullopt, std::nullopt, 0, alpha, Interpolation::FRAME, frames);
  } else {
    Interpolation::create(view, std::nullopt, std::nullopt, 0, alpha, Interpolation::TIME, ms);
  }
}

void fillTapArea(rt::Sprite& cell, Size size) {
  rt::Graphics& g = cell.graphics();
  // Clearing first keeps repeated calls from stacking rectangles, but also drops anything drawn
  // here before.
  g.clear();
  g.beginFill(0x00FFFFFF);
  g.drawRect(0, 0, size.width, size.height);
  g.endFill();
}

int cellNumber(const std::string& id, int count) {
  const int n = buttonNumber(id, "thumbnail").value_or(-1);
  // An id without a number arrives as -1 and stays so; with count 3, "thumbnail2" gives 2 and
  // "thumbnail3" gives -1.
  return n < count ? n : -1;
}

}  // namespace panels
