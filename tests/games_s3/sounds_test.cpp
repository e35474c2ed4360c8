// Each action of the first half sounds its effect: the bubbles, the buttons, the colours, the
// pours, the way on to the cold and the chocolates coming out.
#include "s3_fixture.h"

namespace s3test {
namespace {

class SoundsTest : public S3Test {
 protected:
  bool playing(const char* sound) { return game().sound().Get(sound)->isPlaying(); }
  // The action, with every effect stopped before it.
  template <class Action>
  void afresh(Action action) {
    game().sound().StopAllSE();
    action();
  }
};

TEST_F(SoundsTest, EveryStepSoundsItsEffect) {
  afresh([&] { drawSquare(60); });
  EXPECT_TRUE(playing("bubble")) << "the error bubble";
  ticks(8);
  afresh([&] { pressButton("btnClose"); });
  EXPECT_TRUE(playing("button")) << "closed";
  afresh([&] { pressButton("rightWedge"); });
  EXPECT_TRUE(playing("button")) << "a wedge";
  ticks(30);
  afresh([&] { pickShape(0); });
  EXPECT_TRUE(playing("bubble")) << "a ready-made shape";
  ticks(8);
  afresh([&] { pressButton("btnNo"); });
  EXPECT_TRUE(playing("button")) << "no";
  makeThreeShapes();
  ticks();
  afresh([&] { tapPart("moldMenu.btnChoco2"); });
  EXPECT_TRUE(playing("tab")) << "a colour";
  for (int n = 0; n < 3; ++n) {
    afresh([&] { pressButton("btnPour" + std::to_string(n)); });
    EXPECT_TRUE(playing("bubble")) << "pour " << n;
  }
  afresh([&] { pressButton("btnNext"); });
  EXPECT_TRUE(playing("change")) << "on to the cold";
  ticks();
  game().sound().StopAllSE();
  tapAt({384, 500});
  for (int i = 0; i < 60 && step() != S3_Sub::STEP_RELEASE; ++i) ticks();
  ASSERT_EQ(step(), S3_Sub::STEP_RELEASE);
  EXPECT_TRUE(playing("finish")) << "out of the mould";
}

}  // namespace
}  // namespace s3test
