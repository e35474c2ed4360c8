// The scene "main" of the puff tower game as a whole: where a visit begins and what its end drops.
#include <gtest/gtest.h>

#include "s2_fixture.h"

namespace s2test {
namespace {

TEST_F(S2Test, AVisitBeginsAtThePanWaitingForTheButter) {
  EXPECT_EQ(phase(), s2phase::DOUGH);
  EXPECT_EQ(step(), s2step::FIRST);
  ASSERT_TRUE(piece("pan"));
  EXPECT_EQ(piece<rt::MovieClip>("pan")->currentLabel(), "first");
}

}  // namespace
}  // namespace s2test
