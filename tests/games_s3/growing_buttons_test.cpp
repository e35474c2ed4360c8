// The buttons that grow in as their phase begins: one pressed while still growing is shown at full
// size once grown, pressed, and whole again when the finger slides off.
#include <gtest/gtest.h>

#include "case_name.h"
#include "s3_deco_fixture.h"

namespace s3test {
namespace {

struct GrowingButton {
  const char* name;
  const char* id;
  const char* into;  // the button that leads from the choice into its phase; none for the choice
  int pressedAt;     // a frame of the scene "main" while the button grows
  int grown;         // the frame from which it keeps its size
};

class GrowingButtonTest : public S3DecoTest, public ::testing::WithParamInterface<GrowingButton> {};

TEST_P(GrowingButtonTest, PressedWhileGrowingInItIsShownAtFullSizePressed) {
  const GrowingButton c = GetParam();
  if (c.into) pressButton(c.into);
  expectGrownWhilePressed(c.id, c.pressedAt, c.grown);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GrowingButtonTest,
                         ::testing::Values(GrowingButton{"on to placing in the choice", "btnNext", nullptr, 52, 55},
                                           GrowingButton{"finish while decorating", "btnFinish", "btnSelect0", 64, 67},
                                           GrowingButton{"finish while placing", "btnFinish", "btnNext", 76, 79}),
                         testnames::ByName());

}  // namespace
}  // namespace s3test
