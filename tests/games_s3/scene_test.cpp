// The chocolate game's scene "main": a visit starts with three empty shapes, the pen on the first,
// and stands still under the home dialog.
#include "s3_fixture.h"

namespace s3test {
namespace {

using SceneTest = S3Test;

TEST_F(SceneTest, AVisitStartsWithThreeEmptyShapesShownInTheirThumbnails) {
  EXPECT_EQ(step(), S3_Sub::STEP_NONE);
  EXPECT_EQ(sub().step, 0);
  ASSERT_EQ(sub().shapes.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(area(n), 0);
    auto thumbnail = piece<rt::Container>("shape.thumbnail" + std::to_string(n));
    ASSERT_TRUE(thumbnail && thumbnail->numChildren() == 1);
    auto shown = std::dynamic_pointer_cast<rt::Bitmap>(thumbnail->getChildAt(0));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bitmapData(), sub().shapeMask(n));
  }
  EXPECT_EQ(piece<rt::Container>("shape.image")->getChildAt(0), sub().shapes[0]);
  EXPECT_EQ(sub().paint->canvas(), sub().shapeMask(0));
}

// Leaving by home drops the visit; the next one starts again with three empty shapes.
TEST_F(SceneTest, HomeDropsTheVisitAndTheNextStartsAfresh) {
  pickShape(0);
  ticks(8);
  pressButton("btnYes");
  ticks(8);
  ASSERT_EQ(sub().step, 1);
  pressHome();
  ticks(8);
  pressButton("btnHomeYes");
  ticks(4);
  EXPECT_EQ(game().sub(), nullptr);
  ASSERT_EQ(game().scene(), SubGameShell::SCENE_TITLE);
  pressButton("btnStart");
  ticks();
  pressButton("btnNext");
  ticks();
  ASSERT_EQ(game().scene(), SubGameShell::SCENE_MAIN);
  EXPECT_EQ(sub().step, 0);
  EXPECT_EQ(phase(), S3_Main::PHASE_SHAPE);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(area(n), 0);
}

}  // namespace
}  // namespace s3test
