/*
 * Builds small trees of sprites, shapes and bitmaps and checks what they report: child order,
 * parent links, stage events, bounds, point conversion, hit tests and rotation. Most leaves come
 * from box, and expectRect compares rectangles within 1e-6, because a turn of 90 degrees leaves
 * rounding errors. The NestedTransform tests use a three-level tree that is built anew for each of
 * them, so one can redraw the leaf without touching the others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace {

// The offset goes into the drawing, not into the shape's position, so the shape's own bounds start
// at (x, y) while its position stays as it was made.
std::shared_ptr<rt::Shape> box(double x, double y, double w, double h, std::string name = "") {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().beginFill(0xFFFF0000);
  s->graphics().drawRect(x, y, w, h);
  s->setName(std::move(name));
  return s;
}

void expectRect(const rt::Rect& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-6);
  EXPECT_NEAR(r.y, y, 1e-6);
  EXPECT_NEAR(r.width, w, 1e-6);
  EXPECT_NEAR(r.height, h, 1e-6);
}

TEST(Children, OrderAndLookup) {
  rt::Sprite root;
  auto a = root.addChild(box(0, 0, 1, 1, "a"));
  auto b = root.addChild(box(0, 0, 1, 1, "b"));
  // Inserting at 0 pushes the others up, giving c, a, b, which is why b is found at index 2.
  auto c = root.addChildAt(box(0, 0, 1, 1, "c"), 0);
  EXPECT_EQ(root.numChildren(), 3);
  EXPECT_EQ(root.getChildAt(0), c);
  EXPECT_EQ(root.getChildIndex(b.get()), 2);
  // The order is now a, b, c, so the removal at index 0 further down has to return a.
  root.setChildIndex(c.get(), 2);
  EXPECT_EQ(root.getChildAt(2), c);
  EXPECT_EQ(root.getChildByName("a"), a);
  EXPECT_EQ(root.getChildByName("zzz"), nullptr);
  EXPECT_EQ(root.getChildAt(7), nullptr);
  EXPECT_EQ(root.removeChildAt(0), a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(root.removeChild(a.get()), nullptr);
}

TEST(Children, AddingMovesFromTheOldParentAndRefusesCycles) {
  auto one = std::make_shared<rt::Sprite>(), two = std::make_shared<rt::Sprite>();
  auto kid = one->addChild(box(0, 0, 1, 1));
  two->addChild(kid);
  EXPECT_EQ(one->numChildren(), 0);
  EXPECT_EQ(kid->parent(), two.get());
  two->addChild(one);
  // one is already inside two, so this call must leave both as they are: one stays without
  // children.
  one->addChild(two);  // would make a loop
  EXPECT_EQ(one->numChildren(), 0);
}

TEST(Children, PathLooksThroughNestedNames) {
  rt::Sprite root;
  auto cake = std::make_shared<rt::Sprite>();
  cake->setName("cake");
  auto guide = cake->addChild(box(0, 0, 1, 1, "guide"));
  root.addChild(cake);
  EXPECT_EQ(root.path("cake.guide"), guide);
  EXPECT_EQ(root.path("cake"), cake);
  EXPECT_EQ(root.path("cake.none"), nullptr);
  EXPECT_EQ(root.path("cake.guide.deeper"), nullptr);
}

TEST(Stage, AddedAndRemovedEventsReachTheWholeSubtree) {
  rt::Stage stage;
  auto parent = std::make_shared<rt::Sprite>();
  auto kid = parent->addChild(box(0, 0, 1, 1));
  std::vector<std::string> log;
  kid->addEventListener(rt::events::ADDED_TO_STAGE, [&](rt::Event&) { log.push_back("on"); });
  kid->addEventListener(rt::events::REMOVED_FROM_STAGE, [&](rt::Event&) {
    // The handler reads onStage while the event is being sent. "leaving" means that the kid still
    // counted as on the stage then; "gone" would mean that the event came too late.
    log.push_back(kid->onStage() ? "leaving" : "gone");
  });
  EXPECT_FALSE(kid->onStage());
  stage.addChild(parent);
  EXPECT_TRUE(kid->onStage());
  stage.removeChild(parent.get());
  EXPECT_FALSE(kid->onStage());
  EXPECT_EQ(log, (std::vector<std::string>{"on", "leaving"}));
}

// A 10 x 20 box inside a parent at (100, 50) turned 90 degrees and doubled, inside a grandparent
// scaled by a half.
struct NestedTransform : ::testing::Test {
  // The parent takes a leaf point (x, y) to (100 - 2y, 50 + 2x) and the grandparent halves that,
  // so on the stage it lies at (50 - y, 25 + x). The numbers in the tests below follow from this.
  void SetUp() override {
    grand = std::make_shared<rt::Sprite>();
    grand->setScale(0.5);
    parent = std::make_shared<rt::Sprite>();
    parent->setPosition(100, 50);
    parent->setRotation(90);
    parent->setScale(2);
    leaf = box(0, 0, 10, 20);
    parent->addChild(leaf);
    grand->addChild(parent);
    stage.addChild(grand);
  }
  rt::Stage stage;
  std::shared_ptr<rt::Sprite> grand, parent;
  std::shared_ptr<rt::Shape> leaf;
};

TEST_F(NestedTransform, BoundsInEverySpace) {
  expectRect(leaf->getBounds(leaf.get()), 0, 0, 10, 20);
  // In the parent's parent: x in [100 - 40, 100], y in [50, 70].
  expectRect(leaf->getBounds(grand.get()), 60, 50, 40, 20);
  // With null the bounds are in stage coordinates: x from 50 - 20 to 50, y from 25 to 25 + 10.
  expectRect(leaf->getBounds(nullptr), 30, 25, 20, 10);
  expectRect(grand->getBounds(leaf.get()), 0, 0, 10, 20);
  // Width is measured after the object's own turn and scale: the box's height of 20, doubled,
  // becomes the width.
  EXPECT_NEAR(parent->width(), 40, 1e-6);
  EXPECT_NEAR(parent->height(), 20, 1e-6);
}

TEST_F(NestedTransform, PointConversionRoundTrips) {
  rt::Point g = leaf->localToGlobal({10, 0});
  EXPECT_NEAR(g.x, 50, 1e-9);
  EXPECT_NEAR(g.y, 35, 1e-9);
  rt::Point back = leaf->globalToLocal(g);
  EXPECT_NEAR(back.x, 10, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST_F(NestedTransform, HitTestsAgainstBoundsAndShape) {
  struct Case {
    double x, y;
    bool bounds, shape;
  };
  // A triangle leaf shows the difference between its box and its drawn shape.
  leaf->graphics().clear();
  leaf->graphics().beginFill(0xFF00FF00);
  leaf->graphics().drawPolygon({{0, 0}, {10, 0}, {0, 20}});
  // Taken back to the leaf, the points are (1, 1), (9, 19), (5, 21) and (5, 5). The second is in
  // the 10 x 20 box but beyond the slanted edge; the third is outside both.
  for (auto c : {Case{49, 26, true, true}, Case{31, 34, true, false}, Case{29, 30, false, false},
                 Case{45, 30, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(leaf->hitTestPoint(c.x, c.y, false), c.bounds);
    EXPECT_EQ(leaf->hitTestPoint(c.x, c.y, true), c.shape);
    EXPECT_EQ(grand->hitTestPoint(c.x, c.y, true), c.shape);
  }
}

TEST(Size, SettingWidthAndHeightScales) {
  auto s = box(0, 0, 40, 10);
  s->setWidth(80);
  s->setHeight(5);
  EXPECT_DOUBLE_EQ(s->scaleX(), 2);
  EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
  EXPECT_DOUBLE_EQ(s->width(), 80);
}

TEST(HitTest, MaskLimitsTheShapeAndBitmapsUseAlpha) {
  rt::Stage stage;
  auto holder = std::make_shared<rt::Sprite>();
  auto content = holder->addChild(box(0, 0, 100, 100));
  auto mask = holder->addChild(box(0, 0, 50, 50));
  content->setMask(mask);
  stage.addChild(holder);
  EXPECT_TRUE(holder->hitTestPoint(25, 25, true));
  // The point is inside the content's 100 x 100 box but outside the 50 x 50 mask.
  EXPECT_FALSE(holder->hitTestPoint(75, 75, true));  // the mask itself is not drawn

  auto data = std::make_shared<rt::BitmapData>(4, 4, true, 0);
  data->setPixel32(1, 1, 0x80FFFFFF);
  auto bmp = std::make_shared<rt::Bitmap>(data);
  bmp->setPosition(200, 200);
  stage.addChild(bmp);
  EXPECT_TRUE(bmp->hitTestPoint(201.5, 201.5, true));
  // Local (2.5, 2.5) falls in pixel (2, 2), which is clear, so only the test against the bounds
  // hits.
  EXPECT_FALSE(bmp->hitTestPoint(202.5, 202.5, true));
  EXPECT_TRUE(bmp->hitTestPoint(202.5, 202.5, false));
}

TEST(Rotation, KeptInTheHalfOpenTurn) {
  rt::Shape s;
  // The range leaves out -180 and includes 180: 270 - 360 = -90, 540 - 360 = 180, and -180 is
  // written as 180.
  for (auto [in, out] : std::vector<std::pair<double, double>>{{270, -90}, {-180, 180}, {540, 180}, {45, 45}}) {
    s.setRotation(in);
    EXPECT_DOUBLE_EQ(s.rotation(), out) << in;
  }
}

}  // namespace
