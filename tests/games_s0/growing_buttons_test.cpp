// The buttons that grow in as their step begins: one pressed while still growing is shown at full
// size once grown, pressed, and whole again when the finger slides off.
#include <gtest/gtest.h>

#include "case_name.h"
#include "framework/CButton.h"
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

class GrowingButtonTest : public S0Test, public ::testing::WithParamInterface<GrowingButton> {
 protected:
  int frame() { return game().mainClip()->currentFrame(); }
  // Its width on the stage, against its width unscaled.
  double shownScale(CButton& button) {
    return button.getBounds(nullptr).width / button.getBounds(&button).width;
  }
};

TEST_P(GrowingButtonTest, PressedWhileGrowingInItIsShownAtFullSizePressed) {
  const GrowingButton c = GetParam();
  cutTheBakeShort();
  if (c.finish) {
    ASSERT_TRUE(runUntilState("deco"));
    pressButton("btnNext");
    pressButton("btnNext");
    ASSERT_EQ(state(), "finish");
  }
  while (frame() < c.pressedAt) ticks();
  CButton* button = CButton::getByID(c.id);
  ASSERT_TRUE(button);
  const double small = shownScale(*button);
  ASSERT_GT(small, 0.1);
  ASSERT_LT(small, 0.9) << "still growing";
  const rt::Rect box = button->getBounds(nullptr);
  const rt::Point on{box.x + box.width / 2, box.y + box.height / 2};
  press(on);
  ticks();
  while (frame() < c.grown) ticks();
  ticks(3);
  EXPECT_NEAR(shownScale(*button), CButton::PRESS_SCALE, 1e-6) << "grown, and pressed";
  moveTo({on.x + 300, on.y + 300});
  ticks();
  EXPECT_NEAR(shownScale(*button), 1, 1e-6) << "whole again once the finger slid off";
  release({on.x + 300, on.y + 300});
  ticks();
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, GrowingButtonTest,
    ::testing::Values(GrowingButton{"undo", "btnUndo", false, 34, 40}, GrowingButton{"redo", "btnRedo", false, 36, 42},
                      GrowingButton{"save", "btnSave", true, 63, 70}),
    testnames::ByName());

}  // namespace
}  // namespace s0test
