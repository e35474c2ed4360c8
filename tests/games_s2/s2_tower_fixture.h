#pragma once
// The puff tower game from the chocolate on, as a child plays it: the three filled puffs the first
// half made, waiting for their chocolate, then the tower, the decorations and the background. The helpers speak in the
// child's actions on the parts of the main clip.
#include <string>
#include <vector>

#include "games/s2/S2_PlacePuff.h"
#include "runtime/movie_clip.h"
#include "s2_fixture.h"

namespace s2test {

class S2TowerTest : public S2Test {
 protected:
  // The first half played as a child plays it, up to the chocolate phase with its puffs.
  void enterChoco() {
    toChoco();
    ASSERT_EQ(phase(), s2phase::CHOCO);
    ticks(12);  // the section's entry has played
    ASSERT_EQ(step(), s2step::NONE);
  }

  // ---- the chocolate ----
  void openPuff(int n) {
    tapPart("puffs.puff" + std::to_string(n));
    ticks();
    ASSERT_EQ(step(), s2step::WINDOW);
  }
  // A point of the open puff's painting (its layers' pixels) on the stage.
  rt::Point onPuff(double x, double y) { return piece("chocoWindow.image")->localToGlobal({x, y}); }
  // One stroke across the open puff, between two of its points.
  void paint(rt::Point from = {120, 200}, rt::Point to = {330, 240}) { dragTo(onPuff(from.x, from.y), onPuff(to.x, to.y), 4); }
  // Pattern j picked from the strip, scrolled into view first.
  void choosePattern(int j) { tapAt(itemOf("chocoWindow.penMenu", j)); }
  // The open puff's painting layers, bottom first.
  std::vector<rt::DisplayObjectPtr> layers(int n) {
    auto paint = piece<rt::Container>("chocoWindow.image.puff" + std::to_string(n) + ".paint");
    if (!paint) paint = piece<rt::Container>("puffs.puff" + std::to_string(n) + ".paint");
    return paint ? paint->children() : std::vector<rt::DisplayObjectPtr>{};
  }
  // The chocolate done: the question answered yes, on to the tower.
  void finishChoco() {
    pressButton("btnOK");
    pressButton("btnYes");
    ticks();
    ASSERT_EQ(phase(), s2phase::PLACE);
  }

  // ---- the tower ----
  std::shared_ptr<S2_PlacePuff> slot(int s) { return piece<S2_PlacePuff>("placeImage.item" + std::to_string(s)); }
  // Puff n carried from below onto slot s (its middle), or to a point.
  void dropPuff(int n, int s) { dropPuffAt(n, centreOf("placeImage.item" + std::to_string(s))); }
  void dropPuffAt(int n, rt::Point at) { dragTo(centreOf("placePuff" + std::to_string(n)), at, 6); }
  // Every open slot filled, level by level, with puffs 0, 1, 2 in turn, until btnOK shows.
  void buildTower() {
    for (int s = 0; s < S2_Sub::TOWER_PUFF_NUM; ++s) dropPuff(s % 3, s);
    ASSERT_TRUE(piece("a_btnOK")->visible());
  }
  void finishTower() {
    pressButton("btnOK");
    ticks();
    ASSERT_EQ(phase(), s2phase::DECO);
  }

  // ---- the decorations ----
  // Plain puffs stacked into the tower, and the decorating begun with the menus come up.
  void enterDeco() {
    enterChoco();
    finishChoco();
    buildTower();
    finishTower();
    ticks(12);
  }
  // The middle of item n of a strip, scrolled into view between the arrows first.
  rt::Point itemOf(const std::string& strip, int n) { return inView(strip, strip + ".item" + std::to_string(n), 680, 90); }
  void chooseTab(int k) { tapPart("decoMenuTab.item" + std::to_string(k)); }
  // Item j of the current menu pressed, drawn up out of the strip and carried to a stage point.
  void pullDeco(int j, rt::Point to) {
    const rt::Point at = itemOf("decoMenu" + std::to_string(sub().index()), j);
    dragTo(at, to, 6);
  }
  std::vector<rt::DisplayObjectPtr> decorations() {
    return sub().layer() ? sub().layer()->container()->children() : std::vector<rt::DisplayObjectPtr>{};
  }
  void finishDeco() {
    pressButton("btnOK");
    pressButton("btnYes");
    ticks();
    ASSERT_EQ(phase(), s2phase::BG);
  }
};

}  // namespace s2test
