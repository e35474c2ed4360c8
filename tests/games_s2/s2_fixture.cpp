/*
 * Plays the first half of the puff tower game through touches, so a test can start from the stage
 * it needs. The helpers build on one another: toStirring and finishDough make the dough, toCream
 * adds squeezing and baking, and toChoco adds the three fillings. They expect the game at the step
 * where the helper before left it, and they run frames until a clip stops or a step comes. A
 * failed ASSERT ends just the helper it stands in, so its caller runs on.
 */
#include "s2_fixture.h"

#include "framework/ClipPart.h"

namespace s2test {

using namespace s2step;

void S2Test::SetUp() {
  SubGameTest::SetUp();
  ticks();  // the deferred phase and step of the scene's first frame
  ASSERT_EQ(step(), FIRST);
}

bool S2Test::runUntilStep(const std::string& wanted, int limit) {
  for (int i = 0; i < limit && step() != wanted; ++i) ticks();
  return step() == wanted;
}

void S2Test::runUntilStopped(const std::string& path, int limit) {
  for (int i = 0; i < limit; ++i) {
    // Looked up again in each frame, since the clip may be replaced or removed while frames run; a
    // missing clip counts as stopped.
    auto clip = path.empty() ? game().mainClip() : piece<rt::MovieClip>(path);
    if (!clip || !clip->isPlaying()) return;
    ticks();
  }
  ADD_FAILURE() << path << " still plays";
}

void S2Test::toStirring() {
  runUntilStopped("pan");
  tapAt(PAN);
  ASSERT_TRUE(runUntilStep(MELT));
  runUntilStopped("pan");
  tapAt(PAN);
  ASSERT_TRUE(runUntilStep(s2step::MIX));
}

void S2Test::stirStroke(double dx, double dy, int frames) {
  if (!game().mouseDown()) {
    press(PAN);
    ticks();
  }
  rt::Point at = game().mousePos();
  for (int i = 0; i < frames; ++i) {
    at = {at.x + dx, at.y + dy};
    moveTo(at);
    ticks();
  }
}

void S2Test::stirOneStage() {
  const std::string path = doughPath();
  runUntilStopped(path);
  auto clip = dough();
  ASSERT_TRUE(clip);
  // The steps (60, 40), (-60, 40), (60, -40) and (-60, -40) add up to zero, so the finger is back
  // where it began after four frames and does not drift off the pan.
  for (int i = 0; i < 80 && !clip->isPlaying(); ++i) stirStroke(i % 2 ? -60 : 60, i % 4 < 2 ? 40 : -40, 1);
  ASSERT_TRUE(clip->isPlaying());
  runUntilStopped(path);
}

void S2Test::stirToTheEnd() {
  const std::string stirring = step();
  const char* righting = stirring == s2step::MIX ? FIX : FIX2;
  for (int k = 0; k < 10 && dough()->currentLabel() != "end"; ++k) stirOneStage();
  // stirOneStage leaves the finger down, so it has to be lifted here before the righting step is
  // expected.
  release(game().mousePos());
  ticks();
  ASSERT_EQ(step(), righting);
  ASSERT_TRUE(runUntilStep(stirring == s2step::MIX ? MIXED : DOUGH_END, 200));
}

void S2Test::finishDough() {
  stirToTheEnd();
  tapAt(PAN);
  ASSERT_TRUE(runUntilStep(MIX2));
  stirToTheEnd();
  tapAt(ASIDE);
  ASSERT_EQ(phase(), s2phase::SQUEEZE);
}

void S2Test::squeezeAll() {
  for (int n = 0; n < S2_Sub::PUFF_NUM; ++n) {
    ASSERT_TRUE(runUntilStep(NONE));
    squeeze(n);
  }
  ASSERT_TRUE(runUntilStep(END));
}

void S2Test::toCream() {
  makeDough();
  squeezeAll();
  tapAt(ASIDE);
  ASSERT_EQ(phase(), s2phase::BAKE);
  ASSERT_TRUE(runUntilStep(BAKED));
  tapAt(ASIDE);
  ASSERT_EQ(phase(), s2phase::CREAM);
  runUntilStopped("");
}

void S2Test::chooseCream(int n) {
  // brought into view between the arrows, as a drag along the menu would
  tapAt(inView("creamMenu", "creamMenu.item" + std::to_string(n), 620, 148));
  ASSERT_EQ(step(), NONE);
}

void S2Test::toChoco() {
  toCream();
  for (int n = 0; n < S2_Sub::PUFF_NUM; ++n) {
    chooseCream(n * 2);
    fill(n);
  }
  ASSERT_TRUE(runUntilStep(END, 40));
  ticks(2);  // the step's second frame enters the chocolate phase
}

}  // namespace s2test
