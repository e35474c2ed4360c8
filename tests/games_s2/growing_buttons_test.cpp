// The buttons that grow in as their phase begins: one pressed while still growing is shown at full
// size once grown, pressed, and whole again when the finger slides off. The menus' arrows grow in
// too, but a press does not scale them: they are places to rest a dragging finger on.
#include <gtest/gtest.h>

#include "s2_tower_fixture.h"

namespace s2test {
namespace {

// The save button of the finish, pressed at frame 124 of the scene "main" while it grows in; it
// keeps its size from frame 127.
TEST_F(S2TowerTest, TheSaveButtonPressedWhileGrowingInIsShownAtFullSizePressed) {
  enterDeco();
  finishDeco();
  ticks(12);
  pressButton("btnOK");
  ASSERT_EQ(phase(), s2phase::FINISH);
  expectGrownWhilePressed("btnSave", 124, 127);
}

}  // namespace
}  // namespace s2test
