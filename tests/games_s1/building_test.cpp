// Building the tiers: the strip, pulling a sponge or a cream out, the drop rules, the sponge's
// flight and the cream in its mask's shape.
#include <gtest/gtest.h>

#include "case_name.h"
#include "runtime/bitmap.h"
#include "runtime/library.h"
#include "s1_fixture.h"

namespace s1test {
namespace {

using BuildTest = S1Test;

TEST_F(BuildTest, ATouchBetweenTwoItemsScrollsTheStripAndPullsNothingOut) {
  piece("selectMenu")->setX(-300);
  const rt::Rect left = piece("selectMenu.item3")->getBounds(nullptr);
  const rt::Rect right = piece("selectMenu.item4")->getBounds(nullptr);
  ASSERT_LT(left.x + left.width, right.x) << "the art leaves a gap between tiles";
  // Halfway across the gap and halfway down the left tile, a point on neither item.
  rt::Point at{(left.x + left.width + right.x) / 2, left.y + left.height / 2};
  press(at);
  ticks();
  ASSERT_EQ(state(), "cakeScroll");
  // -1 means no item is under the touch, so the upward drag below has nothing to pull out.
  EXPECT_EQ(sub().index, -1);
  const auto children = piece<rt::Container>("cake")->numChildren();
  for (int i = 0; i < 4; ++i) {
    // Four steps add up to 80 px to the right and 240 px up: the first should move the strip, the
    // second would bring a piece out had the touch begun on an item.
    at = {at.x + 20, at.y - 60};
    moveTo(at);
    ticks();
  }
  EXPECT_EQ(state(), "cakeScroll") << "nothing came out above the strip";
  EXPECT_EQ(piece<rt::Container>("cake")->numChildren(), children);
  EXPECT_DOUBLE_EQ(piece("selectMenu")->x(), -300 + 80) << "the strip followed the finger";
  release(at);
  ticks();
  EXPECT_EQ(state(), "selectCake");
}

struct BackOnTheStrip {
  const char* name;
  bool cream;  // a cream (after one sponge) rather than a sponge
  // The state expected once the piece is gone: the same choice is offered again.
  const char* rest;
};

class BackOnTheStripTest : public S1Test, public ::testing::WithParamInterface<BackOnTheStrip> {};

TEST_P(BackOnTheStripTest, APieceBroughtBackOntoTheStripIsTakenAway) {
  const BackOnTheStrip c = GetParam();
  // A cream is chosen after a sponge, so one is placed first; the children are counted after that,
  // so the count covers just the piece pulled out.
  if (c.cream) putSponge(2);
  const auto children = piece<rt::Container>("cake")->numChildren();
  rt::Point at = itemOf("selectMenu", 4);
  press(at);
  ticks();
  moveTo({at.x, 500});
  ticks();
  ASSERT_EQ(state(), c.cream ? "creamMove" : "cakeMove");
  EXPECT_EQ(piece<rt::Container>("cake")->numChildren(), children + 1) << "the piece under the finger";
  moveTo(at);
  ticks();
  release(at);
  ticks();
  EXPECT_EQ(state(), c.rest);
  EXPECT_TRUE(sounding("remove"));
  EXPECT_EQ(piece<rt::Container>("cake")->numChildren(), children);
  // A tier counts as filled once its cream is on, so step stays 0 even with the sponge of the
  // cream case in place.
  EXPECT_EQ(sub().step, 0) << "the tier is not filled";
  EXPECT_EQ(piece<rt::Container>("cake.cream0")->numChildren(), 0);
  // cake0 rightly shows in the cream case; the next tier is the one that must stay empty.
  EXPECT_EQ(piece("cake.cake1")->visible(), false);
}

INSTANTIATE_TEST_SUITE_P(Pieces, BackOnTheStripTest,
                         ::testing::Values(BackOnTheStrip{"a sponge", false, "selectCake"},
                                           BackOnTheStrip{"a cream", true, "selectCream"}),
                         testnames::ByName());

TEST_F(BuildTest, TheTiersFillBottomToTopWhereverThePiecesAreDropped) {
  // The first drop, meant for the bottom tier, is the highest of the three, and the creams take
  // the points in reverse, so a tier chosen by where the piece was dropped would show up as the
  // wrong slot.
  const rt::Point drops[] = {{40, 120}, {720, 700}, {384, 860}};
  const int sponges[] = {1, 4, 19};
  for (int t = 0; t < 3; ++t) {
    putSponge(sponges[t], drops[t]);
    auto slot = piece<rt::MovieClip>("cake.cake" + std::to_string(t));
    EXPECT_TRUE(slot->visible()) << t;
    EXPECT_EQ(slot->currentFrame(), sponges[t] + 1) << t;
    EXPECT_TRUE(piece("cake.shadow")->visible());
    for (int other = t + 1; other < 3; ++other)
      EXPECT_FALSE(piece("cake.cake" + std::to_string(other))->visible()) << t << " " << other;
    putCream(t, drops[2 - t]);
    EXPECT_EQ(piece<rt::Container>("cake.cream" + std::to_string(t))->numChildren(), 1) << t;
  }
}

TEST_F(BuildTest, ASpongeFliesPartOfTheWayEachFrameUntilItIsWithinThreePixels) {
  pullOut("selectMenu", 3, {600, 150}, 1);
  ASSERT_EQ(state(), "cakePut");
  // Holding the pointer keeps the piece readable after the landing takes it out of the cake.
  auto flying = sub().target;
  ASSERT_TRUE(flying);
  auto slot = piece("cake.cake0");
  // The distance left is followed here independently: each frame covers 0.4 of it and leaves 0.6.
  // From 100 px it would go 60, 36, 21.6, 12.96, 7.78, 4.67, 2.80, so the seventh frame lands it,
  // provided the other axis is under 3 as well.
  double dx = slot->x() - flying->x(), dy = slot->y() - flying->y();
  int frames = 0;
  while (state() == "cakePut" && frames < 40) {
    const double x = flying->x(), y = flying->y();
    ticks();
    ++frames;
    // The landing frame swaps the piece for the tier, so its step is not compared.
    if (state() != "cakePut") break;
    EXPECT_NEAR(flying->x() - x, 0.4 * dx, 1e-6) << frames;
    EXPECT_NEAR(flying->y() - y, 0.4 * dy, 1e-6) << frames;
    dx *= 0.6;
    dy *= 0.6;
    EXPECT_FALSE(std::abs(dx) < 3 && std::abs(dy) < 3) << "still flying though within 3 px";
  }
  EXPECT_EQ(state(), "selectCream");
  EXPECT_EQ(flying->parent(), nullptr) << "the piece gave way to the tier";
  EXPECT_TRUE(sounding("put"));
  EXPECT_EQ(piece<rt::MovieClip>("selectMenu")->currentLabel(), "toCream");
}

TEST_F(BuildTest, TheCreamIsTheColourInTheMasksShapeShadedAndFadesIn) {
  const rt::Library* library = game().library();
  for (int t = 0; t < 3; ++t) {
    // Tiers 0 to 2 are given colours 5 to 7, so a colour picked by the tier's number would be
    // noticed.
    const std::uint32_t rgb = S1_Main::CREAM_COLORS[std::size_t(5 + t)];
    auto cream = S1_Sub::makeCream(library, t, rgb);
    auto mask = library->bitmap("S1_CreamMask" + std::to_string(t));
    auto shadow = library->bitmap("S1_CreamShadow" + std::to_string(t));
    auto highlight = library->bitmap("S1_CreamHighlight" + std::to_string(t));
    ASSERT_TRUE(cream && mask && shadow && highlight);
    ASSERT_EQ(cream->width(), mask->width());
    int plain = 0, outside = 0, shaded = 0;
    // Sampling every third pixel each way looks at about a ninth of the picture. Pixels on the
    // mask's part-transparent edge, and highlighted ones inside it, match no branch and are left
    // unchecked.
    for (int y = 0; y < mask->height(); y += 3)
      for (int x = 0; x < mask->width(); x += 3) {
        const std::uint32_t m = mask->getPixel32(x, y) >> 24, c = cream->getPixel32(x, y);
        if (m == 0) {
          EXPECT_EQ(c >> 24, 0u) << t << " at " << x << "," << y;
          ++outside;
        } else if (m == 255 && (shadow->getPixel32(x, y) >> 24) == 0 && (highlight->getPixel32(x, y) >> 24) == 0) {
          EXPECT_EQ(c, 0xFF000000 | rgb) << t << " at " << x << "," << y;
          ++plain;
        } else if (m == 255 && (shadow->getPixel32(x, y) >> 24) > 0x80 && (highlight->getPixel32(x, y) >> 24) == 0) {
          // Adds up the blue and green bytes of each colour; red is not compared.
          EXPECT_LT((c & 0xFF) + ((c >> 8) & 0xFF), (rgb & 0xFF) + ((rgb >> 8) & 0xFF)) << "darker in the shadow";
          ++shaded;
        }
      }
    // These minimum counts keep the test from passing with a branch that was hardly ever reached.
    EXPECT_GT(plain, 100) << t;
    EXPECT_GT(outside, 100) << t;
    EXPECT_GT(shaded, 10) << t;
  }

  putSponge(0);
  putCream(5);
  auto shown = std::dynamic_pointer_cast<rt::Bitmap>(piece<rt::Container>("cake.cream0")->getChildAt(0));
  ASSERT_TRUE(shown);
  EXPECT_LT(shown->alpha(), 0.5) << "fading in";
  EXPECT_EQ(shown->bitmapData()->getPixel32(0, 0), S1_Sub::makeCream(library, 0, S1_Main::CREAM_COLORS[5])->getPixel32(0, 0));
  ticks(14);
  EXPECT_DOUBLE_EQ(shown->alpha(), 1);
  EXPECT_EQ(state(), "selectCake");
  // With its cream on, the tier is complete: step moves to 1 and sponges are offered again.
  EXPECT_EQ(sub().step, 1);
}

TEST_F(BuildTest, AfterTheThirdCreamPageZeroComesInAndItsTabIsMarked) {
  buildCake();
  EXPECT_EQ(piece<rt::MovieClip>("decoMenu")->currentFrame(), 1);
  EXPECT_EQ(sub().menu, piece("decoMenu0"));
  EXPECT_EQ(sub().menu->currentLabel(), "appear");
  // step counted tiers during the building; from here it is the number of the page shown, so it
  // has to be 0 whatever tier came last.
  EXPECT_EQ(sub().step, 0);
  auto content = piece<rt::Container>("decoMenu0.content");
  ASSERT_EQ(int(sub().array.size()), s1art::DECO_NUM[0]);
  for (std::size_t n = 0; n < sub().array.size(); ++n)
    EXPECT_EQ(sub().array[n], content->getChildByName("item" + std::to_string(n)));
  EXPECT_EQ(game().mainClip()->currentLabel(), "deco");
}

// What moves on its own, a sponge in flight or the strip still gliding, stands still while the
// home dialog asks and goes on once it is answered "no".
struct UnderTheDialog {
  const char* name;
  bool flight;  // a sponge in flight, or the strip flicked
};

class UnderTheDialogTest : public S1Test, public ::testing::WithParamInterface<UnderTheDialog> {};

TEST_P(UnderTheDialogTest, ItStandsStillUnderTheHomeDialogAndGoesOnAfterIt) {
  const UnderTheDialog c = GetParam();
  if (c.flight) {
    // Let go high up and to the right, so that a frame later the sponge is still on its way.
    pullOut("selectMenu", 0, {700, 100}, 1);
    ticks();
  } else {
    flick("selectMenu.item2", -30, 4);
  }
  const char* during = c.flight ? "cakePut" : "selectCake";
  ASSERT_EQ(state(), during);
  auto moving = c.flight ? sub().target : piece("selectMenu");
  ASSERT_TRUE(moving);
  pressHome();
  ASSERT_TRUE(homeAsks());
  // Taken once the dialog is up, so movement before it opened does not count against the
  // standstill.
  const double x = moving->x(), y = moving->y();
  ticks(8);
  EXPECT_DOUBLE_EQ(moving->x(), x);
  EXPECT_DOUBLE_EQ(moving->y(), y);
  EXPECT_EQ(state(), during);
  pressButton("btnHomeNo");
  ticks();
  EXPECT_NE(moving->x(), x) << "on its way again";
  // The strip has no landing to wait for; the rest concerns the sponge alone.
  if (!c.flight) return;
  ASSERT_TRUE(runUntilState("selectCream", 60));
  EXPECT_TRUE(piece("cake.cake0")->visible()) << "the flight ended on its tier";
}

INSTANTIATE_TEST_SUITE_P(Moving, UnderTheDialogTest,
                         ::testing::Values(UnderTheDialog{"a sponge in flight", true},
                                           UnderTheDialog{"the strip gliding", false}),
                         testnames::ByName());

}  // namespace
}  // namespace s1test
