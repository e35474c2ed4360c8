// The buttons that grow in as their step begins: one pressed while still growing is shown at full
// size once grown, pressed, and whole again when the finger slides off.
#include <gtest/gtest.h>

#include "case_name.h"
#include "s0_fixture.h"

namespace s0test {
namespace {

struct GrowingButton {
  const char* name;
  const char* id;
  bool finish;    // in the finished cupcake's step, or decorating's, which grows in as the oven goes
  int pressedAt;  // a frame of the scene "main" while the button grows
  int grown;      // the frame from which it keeps its size
};

class GrowingButtonTest : public S0Test, public ::testing::WithParamInterface<GrowingButton> {};

TEST_P(GrowingButtonTest, PressedWhileGrowingInItIsShownAtFullSizePressed) {
  const GrowingButton c = GetParam();
  cutTheBakeShort();
  if (c.finish) {
    ASSERT_TRUE(runUntilState("deco"));
    pressButton("btnNext");
    pressButton("btnNext");
    ASSERT_EQ(state(), "finish");
  }
  expectGrownWhilePressed(c.id, c.pressedAt, c.grown);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GrowingButtonTest,
    ::testing::Values(GrowingButton{"undo", "btnUndo", false, 34, 40}, GrowingButton{"redo", "btnRedo", false, 36, 42},
                      GrowingButton{"save", "btnSave", true, 63, 70}),
    testnames::ByName());

}  // namespace
}  // namespace s0test
