// Decorating: pulling decorations off the pages, holding them inside the cake's area, picking a
// placed one and taking one away.
#include <gtest/gtest.h>

#include "case_name.h"
#include "framework/CButton.h"
#include "framework/ClipPart.h"
#include "runtime/shape.h"
#include "s1_fixture.h"

namespace s1test {
namespace {

constexpr rt::Rect AREA = S1_Main::DECO_RECT;
constexpr double AREA_LEFT = AREA.x, AREA_RIGHT = AREA.x + AREA.width, AREA_TOP = AREA.y;

class DecoratingTest : public S1Test {
 protected:
  void SetUp() override {
    S1Test::SetUp();
    buildCake();
    ticks(12);  // the page has come up
  }
  // Decoration n of the page shown pulled out and held at a point of the cake.
  rt::DisplayObjectPtr holdAt(int n, rt::Point cakePoint) {
    rt::Point at = itemOf("decoMenu" + std::to_string(sub().step), n);
    press(at);
    ticks();
    moveTo({at.x, at.y - 150});
    ticks();
    EXPECT_EQ(state(), "decoMove");
    moveTo(onCake(cakePoint.x, cakePoint.y));
    ticks();
    return sub().target;
  }
  void letGo() {
    release(game().mousePos());
    ticks();
  }
};

TEST_F(DecoratingTest, ADecorationThatJustOverlapsTheAreaJumpsInside) {
  auto deco = holdAt(0, {AREA_LEFT + 4, 400});  // its right edge 4 px inside
  ASSERT_TRUE(deco);
  const double w = deco->width(), h = deco->height();
  EXPECT_DOUBLE_EQ(deco->x(), AREA_LEFT + w / 2);
  EXPECT_DOUBLE_EQ(deco->y(), 400);
  letGo();
  holdAt(0, {300, AREA_TOP + 5});  // a second one, high: its foot is held at the top plus its height
  EXPECT_DOUBLE_EQ(sub().target->y(), AREA_TOP + h);
  letGo();
  EXPECT_EQ(state(), "deco");
  EXPECT_TRUE(sounding("put"));
  EXPECT_EQ(decorations().size(), 2u);
  EXPECT_EQ(sub().target, nullptr);
}

TEST_F(DecoratingTest, OneWiderThanTheAreaEndsAtItsRightEdgeLessHalfItsWidth) {
  auto deco = holdAt(2, {384, 500});
  ASSERT_TRUE(deco);
  deco->setScaleX(600 / (deco->width() / deco->scaleX()));
  ASSERT_GT(deco->width(), 420);
  moveTo(onCake(380, 500));
  ticks();
  EXPECT_DOUBLE_EQ(deco->x(), AREA_RIGHT - deco->width() / 2);
  letGo();
  EXPECT_EQ(decorations().size(), 1u);
}

TEST_F(DecoratingTest, DroppedClearOfTheCakeOrDraggedOffItADecorationIsGone) {
  holdAt(1, {60, 400});
  letGo();
  EXPECT_TRUE(decorations().empty());
  EXPECT_TRUE(sounding("remove"));
  EXPECT_EQ(state(), "deco");

  auto placed = holdAt(1, {384, 500});
  letGo();
  ASSERT_EQ(decorations().size(), 1u);
  const rt::Point middle = onCake(placed->x(), placed->y() - placed->height() / 2);
  press(middle);
  ticks();
  ASSERT_EQ(state(), "decoMove");
  EXPECT_EQ(sub().target, placed);
  moveTo({middle.x, 40});
  ticks();
  moveTo({40, 40});
  ticks();
  release({40, 40});
  ticks();
  EXPECT_TRUE(decorations().empty());
  EXPECT_TRUE(sounding("remove"));
}

// A touch on placed decorations whose boxes all hold it takes the one whose middle is nearest, and
// of two as near (the same strawberry put twice on one spot) the one on top.
TEST_F(DecoratingTest, ATouchOnPlacedDecorationsTakesTheNearestMiddleAndOfTwinsTheUpper) {
  auto middle = [&](const rt::DisplayObjectPtr& d) { return onCake(d->x(), d->y() - d->height() / 2); };
  auto first = holdAt(0, {250, 560});
  letGo();
  auto twin = holdAt(0, {250, 560});
  letGo();
  ASSERT_TRUE(first && twin);
  ASSERT_EQ(twin->x(), first->x());
  press(middle(first));
  ticks();
  EXPECT_EQ(sub().target, twin) << "as near as the one under it";
  letGo();

  auto left = holdAt(0, {430, 420});
  letGo();
  auto right = holdAt(0, {470, 410});
  letGo();
  ASSERT_TRUE(left && right);
  const rt::Point l = middle(left), r = middle(right);
  const rt::Point nearRight{(l.x + 2 * r.x) / 3, (l.y + 2 * r.y) / 3};
  const rt::Point nearLeft{(2 * l.x + r.x) / 3, (2 * l.y + r.y) / 3};
  ASSERT_TRUE(isOn(left.get(), nearRight) && isOn(right.get(), nearRight) && isOn(right.get(), nearLeft));
  press(nearRight);
  ticks();
  EXPECT_EQ(sub().target, right);
  letGo();
  press(nearLeft);
  ticks();
  EXPECT_EQ(sub().target, left) << "the lower one, being nearer";
  letGo();
}

// searchTarget on a layer of its own: clips placed by the test, the touch given in stage space.
TEST(SearchTargetTest, TheNearestMiddleWinsAndOfTwoAsNearTheUpperOne) {
  auto clip = [](double x, double y) {
    auto c = std::make_shared<rt::MovieClip>();
    auto box = std::make_shared<rt::Shape>();
    box->graphics().beginFill(0xFFFF0000);
    box->graphics().drawRect(-50, -100, 100, 100);  // centred across, standing on its origin
    c->addChild(box);
    c->setPosition(x, y);
    return c;
  };
  rt::Container layer;
  EXPECT_EQ(S1_Sub::searchTarget(layer, {0, 0}), nullptr) << "an empty layer";
  auto low = clip(100, 200), high = clip(130, 180), twin = clip(100, 200), far = clip(400, 400);
  layer.addChild(low);
  layer.addChild(high);
  layer.addChild(far);
  EXPECT_EQ(S1_Sub::searchTarget(layer, {105, 150}), low) << "middle (100, 150) nearer than (130, 130)";
  EXPECT_EQ(S1_Sub::searchTarget(layer, {128, 135}), high);
  EXPECT_EQ(S1_Sub::searchTarget(layer, {300, 20}), nullptr) << "no box holds the touch";
  layer.addChild(twin);
  EXPECT_EQ(S1_Sub::searchTarget(layer, {100, 160}), twin) << "as near: the upper one";
  layer.addChildAt(twin, 0);
  EXPECT_EQ(S1_Sub::searchTarget(layer, {100, 160}), low);
  auto shape = std::make_shared<rt::Shape>();
  shape->graphics().beginFill(0xFFFF0000);
  shape->graphics().drawRect(90, 150, 20, 20);
  layer.addChild(shape);
  EXPECT_EQ(S1_Sub::searchTarget(layer, {100, 160}), low) << "only clips are decorations";
}

TEST_F(DecoratingTest, ATabShowsItsPageAndNeitherTabsNorNextActWhileDragging) {
  pressButton("btnMenu3");
  EXPECT_TRUE(sounding("tab"));
  EXPECT_EQ(sub().menu, piece("decoMenu3"));
  EXPECT_EQ(piece<rt::MovieClip>("decoMenu0")->currentLabel(), "disappear");
  EXPECT_EQ(piece<rt::MovieClip>("decoMenu")->currentFrame(), 4);
  EXPECT_EQ(sub().step, 3);
  ticks(12);
  auto deco = holdAt(0, {384, 500});
  ASSERT_TRUE(deco);
  EXPECT_FALSE(game().buttonRelease(*CButton::getByID("btnMenu1"))) << "not while dragging";
  EXPECT_FALSE(game().buttonRelease(*CButton::getByID("btnNext"))) << "nor on to the sides";
  EXPECT_EQ(state(), "decoMove");
  letGo();
  EXPECT_EQ(sub().menu, piece("decoMenu3"));
}

}  // namespace
}  // namespace s1test
