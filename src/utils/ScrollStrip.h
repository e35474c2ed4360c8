#pragma once
// A strip that the finger scrolls sideways, in one of two kinds:
//  - free: it follows the finger, takes the flick's speed when let go and coasts to a stop, its x
//    always held between (the window's width − its own) and 0;
//  - paged: it follows the finger without bounds and, let go, eases to the page in focus.
//
// The strip's speed and its page belong to the caller, which may hand them on (the cupcake's
// strips share one speed) or keep them where others read them (the title's shop in focus). Each
// frame the caller takes the step its state asks for, in the order its screen defines:
//   the finger down:   follow(strip, dx); a paged strip turned by dragging: page = pulledTo(strip, page)
//   the release:       velocity = the flick's x; a paged strip: page = flung(page, flick x, speed)
//   no finger:         coast(strip, velocity); a paged strip: settle(strip, page)
// and, for its arrows, moreLeft and moreRight (free) or its page against the first and the last.
// A strip whose items are pieces to pull out rather than buttons picks the item under a touch
// with itemAt, and lets one go or drops one back by where the finger is: above it or on it.
#include <vector>

#include "runtime/display_object.h"
#include "runtime/geom.h"

class ScrollStrip {
 public:
  static constexpr double FRICTION = 0.9;  // of a coasting strip's speed, per frame

  // Whether a coasting strip slows before or after it moves: a flick of speed v carries it 9 v
  // or 10 v further.
  enum class Slowing { BeforeMove, AfterMove };
  struct Pages {
    double first;  // the strip's x with page 0 in focus
    double width;  // from one page to the next
    int count;
    double ease;  // the part of the way to the page in focus gone in one frame
  };

  // A free strip in a window of that width.
  constexpr ScrollStrip(double window, Slowing slowing) : _window(window), _slowing(slowing) {}
  constexpr explicit ScrollStrip(Pages pages) : _pages(pages), _paged(true) {}

  // Moves with the finger by dx (held in the window when free).
  void follow(rt::DisplayObject& strip, double dx) const;
  // Free: one frame of gliding at velocity, which friction slows.
  void coast(rt::DisplayObject& strip, double& velocity) const;
  // Free: more than a pixel of the strip lies beyond the window's left (right) edge.
  bool moreLeft(const rt::DisplayObject& strip) const;
  bool moreRight(const rt::DisplayObject& strip) const;

  // The position of the first item, in their order, whose bounding box holds the stage point; -1
  // when none does (a touch between two items).
  static int itemAt(const std::vector<rt::DisplayObjectPtr>& items, rt::Point stagePoint);
  // The stage point lies above the strip's origin: where its pieces come out, and where one
  // carried back below it is dropped back.
  static bool above(const rt::DisplayObject& strip, rt::Point stagePoint);

  // Paged: the strip's x with page in focus.
  double pageX(int page) const { return _pages.first - _pages.width * page; }
  // The page in focus after a frame of dragging: the next one once the strip is pulled more than
  // half a page past page's place, one page a frame.
  int pulledTo(const rt::DisplayObject& strip, int page) const;
  // After a release faster than speed, the page on the side the flick came from.
  int flung(int page, double flickX, double speed) const;
  // One frame of easing towards page.
  void settle(rt::DisplayObject& strip, int page) const;
  // The page, within the first and the last.
  int clampPage(int page) const;

 private:
  double clamped(const rt::DisplayObject& strip, double x) const;

  double _window = 0;
  Slowing _slowing = Slowing::AfterMove;
  Pages _pages{0, 0, 0, 0};
  bool _paged = false;
};
