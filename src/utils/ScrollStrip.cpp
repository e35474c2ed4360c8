/*
 * Computes the movement of a finger-scrolled strip, one frame at a time. Free strips are clamped
 * to their window as they follow and coast; paged strips follow freely and then ease to a page.
 * Speed and page are passed in by the caller, so the methods keep no state between frames.
 */
#include "utils/ScrollStrip.h"

#include <algorithm>
#include <cmath>

#include "framework/ClipPart.h"
#include "utils/Utils.h"

// A strip narrower than its window is held between 0 and the window's width less its own.
double ScrollStrip::clamped(const rt::DisplayObject& strip, double x) const {
  return Utils::clamp(x, _window - strip.width(), 0);
}

void ScrollStrip::follow(rt::DisplayObject& strip, double dx) const {
  const double x = strip.x() + dx;
  strip.setX(_paged ? x : clamped(strip, x));
}

void ScrollStrip::coast(rt::DisplayObject& strip, double& velocity) const {
  // From a velocity of 10, BeforeMove travels 9 in this frame and AfterMove 10; both leave 9.
  if (_slowing == Slowing::BeforeMove) velocity *= FRICTION;
  strip.setX(clamped(strip, strip.x() + velocity));
  if (_slowing == Slowing::AfterMove) velocity *= FRICTION;
}

bool ScrollStrip::moreLeft(const rt::DisplayObject& strip) const { return strip.x() < -1; }

bool ScrollStrip::moreRight(const rt::DisplayObject& strip) const {
  return strip.x() > 1 + _window - strip.width();
}

int ScrollStrip::itemAt(const std::vector<rt::DisplayObjectPtr>& items, rt::Point stagePoint) {
  auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return isOn(item.get(), stagePoint); });
  return found == items.end() ? -1 : int(found - items.begin());
}

bool ScrollStrip::above(const rt::DisplayObject& strip, rt::Point stagePoint) {
  return stagePoint.y < strip.localToGlobal({0, 0}).y;
}

// With first 0 and width 200, page 1 rests at -200: below -300 gives page 2, above -100 page 0.
// The result may lie outside the pages, which clampPage corrects.
int ScrollStrip::pulledTo(const rt::DisplayObject& strip, int page) const {
  const double rest = pageX(page);
  if (strip.x() < rest - _pages.width / 2) return page + 1;
  if (strip.x() > rest + _pages.width / 2) return page - 1;
  return page;
}

int ScrollStrip::flung(int page, double flickX, double speed) const {
  if (std::abs(flickX) <= speed) return page;
  return page + (flickX > 0 ? -1 : 1);
}

void ScrollStrip::settle(rt::DisplayObject& strip, int page) const {
  strip.setX(strip.x() + (pageX(page) - strip.x()) * _pages.ease);
}

int ScrollStrip::clampPage(int page) const { return int(Utils::clamp(page, 0, _pages.count - 1)); }
