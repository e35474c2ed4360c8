#pragma once
// Pieces the album and the gallery share: the processing indicator, confirmations that come and
// go in one of three ways, the large views' fades, and cells that take taps over their whole frame.
#include <memory>
#include <string>

#include "games/shell/AlbumRules.h"
#include "runtime/container.h"
#include "runtime/display_object.h"

namespace panels {

constexpr int FADE_FRAMES = 12;

void showDialog(const std::shared_ptr<rt::DisplayObject>& dialog, DialogStyle style);
void hideDialog(const std::shared_ptr<rt::DisplayObject>& dialog, DialogStyle style);
// Alpha to 1 or 0 over frames, or over ms when frames is 0.
void fade(const std::shared_ptr<rt::DisplayObject>& view, double alpha, int frames, double ms = 0);
// A picture with transparent parts would only take taps on its drawn pixels; an invisible
// rectangle under the cell's children makes the whole frame a target.
void fillTapArea(rt::Sprite& cell, Size size);
// The number of a cell button ("thumbnail3" is 3) below count, or -1 for any other id.
int cellNumber(const std::string& id, int count);

}  // namespace panels
