// The shown tree drawn into a frame: transforms, alpha, masks, blend, filters, bitmaps, vectors,
// each scene checked at known pixels of a 200 x 200 frame on white.
#include <gtest/gtest.h>

#include <functional>

#include "render_fixture.h"
#include "runtime/bitmap.h"
#include "runtime/filter.h"
#include "runtime/renderer.h"
#include "runtime/stage.h"

namespace rt {
namespace {

using namespace rt::testing;

// Paints the source's opaque area in black, offset by (dx, dy): enough of a filter to see that
// its outset is made room for and its result composited.
class ShadowFilter : public BitmapFilter {
 public:
  explicit ShadowFilter(int d) : d_(d) {}
  // The shadow moves right and down only, so just the width and height grow: with d_ = 10, a 40 x
  // 40 area at (20, 20) becomes 50 x 50 at the same corner.
  Rect outset(const Rect& r) const override { return {r.x, r.y, r.width + d_, r.height + d_}; }
  void apply(const BitmapData& src, const Rect& sr, BitmapData& dst, Point at) const override {
    // Alpha is read from a copy, so shadow pixels written below cannot cast shadows of their own
    // if src and dst are the same bitmap.
    BitmapData copy = src;
    for (int y = int(sr.y); y < int(sr.bottom()); ++y)
      for (int x = int(sr.x); x < int(sr.right()); ++x) {
        // The corner of sr maps to at, then everything shifts by d_: with sr and at both at (0, 0)
        // and d_ = 10, source pixel (3, 4) lands on (13, 14).
        int tx = int(at.x) + (x - int(sr.x)) + d_, ty = int(at.y) + (y - int(sr.y)) + d_;
        // Only destination pixels that are still fully clear are painted, so whatever is already
        // in dst stays on top of the shadow.
        if ((copy.getPixel32(x, y) >> 24) != 0 && (dst.getPixel32(tx, ty) >> 24) == 0)
          dst.setPixel32(tx, ty, BLACK);
      }
  }

 private:
  int d_;
};

std::shared_ptr<Bitmap> twoPixelBitmap(bool smoothing) {
  auto data = std::make_shared<BitmapData>(2, 1);
  data->setPixel32(0, 0, BLACK);
  data->setPixel32(1, 0, WHITE);
  auto b = std::make_shared<Bitmap>(data, smoothing);
  b->setScale(8);  // 16 x 8: the left half black, the right half white
  return b;
}

struct Scene {
  const char* name;
  std::function<void(Stage&)> build;
  std::vector<PixelCheck> checks;
};

// The list is built on the first call, so the instantiation below can ask for it without depending
// on the order in which globals are initialized.
const std::vector<Scene>& scenes() {
  static const std::vector<Scene> all = {
      {"rect under a rotated, scaled parent",
       [](Stage& s) {
         auto parent = std::make_shared<Sprite>();
         parent->setPosition(100, 100);
         parent->setScale(2);
         parent->setRotation(90);  // (x, y) -> (100 - 2y, 100 + 2x)
         // The 20 x 10 rectangle covers x 80 to 100 and y 100 to 140 on the stage. (81, 139)
         // probes just inside the far corner; (90, 95) and (90, 145) lie just past the two ends.
         parent->addChild(rectShape(0, 0, 20, 10, RED));
         s.addChild(parent);
       },
       {{90, 120, RED}, {81, 139, RED}, {110, 120, WHITE}, {90, 95, WHITE}, {90, 145, WHITE}}},
      {"alpha 0.5 over white",
       [](Stage& s) {
         auto r = rectShape(0, 0, 50, 50, RED);
         // Red stays at 255 in both layers, while green and blue come from the white behind at
         // half strength: 127.5, or 0x80.
         r->setAlpha(0.5);
         s.addChild(r);
       },
       {{25, 25, 0xFFFF8080}, {75, 25, WHITE}}},
      {"a container fades as one: overlapping children do not show through each other",
       [](Stage& s) {
         auto group = std::make_shared<Sprite>();
         group->addChild(rectShape(0, 0, 60, 50, RED));
         group->addChild(rectShape(30, 0, 60, 50, BLUE));
         // Blue covers red completely before the group fades, so the overlap at (45, 25) is plain
         // half blue, 0xFF8080FF. Fading each child by itself would let red through and give about
         // 0xFF8040BF.
         group->setAlpha(0.5);
         s.addChild(group);
       },
       {{10, 25, 0xFFFF8080}, {45, 25, 0xFF8080FF}, {80, 25, 0xFF8080FF}}},
      {"nested alpha multiplies",
       [](Stage& s) {
         auto group = std::make_shared<Sprite>();
         auto r = rectShape(0, 0, 50, 50, BLACK);
         // The two alphas combine to 0.5 * 0.5 = 0.25, so black over white leaves 0.75 * 255 = 191
         // = 0xBF.
         r->setAlpha(0.5);
         group->addChild(r);
         group->addChild(rectShape(100, 0, 10, 10, BLACK));  // keeps the group from painting once
         group->setAlpha(0.5);
         s.addChild(group);
       },
       {{25, 25, 0xFFBFBFBF}}},
      {"a mask cuts the shape and is not drawn itself",
       [](Stage& s) {
         auto content = rectShape(0, 0, 100, 100, BLUE);
         auto mask = rectShape(0, 0, 50, 50, RED);
         s.addChild(content);
         s.addChild(mask);
         content->setMask(mask);
       },
       {{25, 25, BLUE}, {75, 25, WHITE}, {25, 75, WHITE}, {150, 150, WHITE}}},
      {"only the mask's drawn alpha counts",
       [](Stage& s) {
         auto content = rectShape(0, 0, 100, 100, BLUE);
         // The fill's alpha 0x80 lets through 128 / 255 of the blue, leaving red and green at
         // about 127 = 0x7F. If the mask's own 0.2 counted too, they would stay near 0xE5.
         auto mask = rectShape(0, 0, 100, 100, 0x80FF0000);
         mask->setAlpha(0.2);  // the mask's own alpha does not fade what shows
         s.addChild(content);
         s.addChild(mask);
         content->setMask(mask);
       },
       {{50, 50, 0xFF7F7FFF}}},
      {"a mask in another branch works in stage space",
       [](Stage& s) {
         auto parent = std::make_shared<Sprite>();
         parent->setX(100);
         auto content = rectShape(0, 0, 50, 50, BLUE);  // stage x 100 .. 150
         parent->addChild(content);
         // Read in the content's space instead, this mask would start at stage x 200 and nothing
         // would show at (110, 25).
         auto mask = rectShape(100, 0, 25, 50, BLACK);  // stage x 100 .. 125
         s.addChild(parent);
         s.addChild(mask);
         content->setMask(mask);
       },
       {{110, 25, BLUE}, {140, 25, WHITE}}},
      {"a masked container with alpha fades what shows through",
       [](Stage& s) {
         auto group = std::make_shared<Sprite>();
         group->addChild(rectShape(0, 0, 100, 100, BLACK));
         // Inside the mask, black at 0.5 over white gives about 127 = 0x7F; outside it the white
         // stays whole. The mask must neither cancel the fade nor add to it.
         group->setAlpha(0.5);
         auto mask = rectShape(0, 0, 50, 100, BLACK);
         s.addChild(group);
         s.addChild(mask);
         group->setMask(mask);
       },
       {{25, 50, 0xFF7F7F7F}, {75, 50, WHITE}}},
      {"overlay blend darkens on dark, keeps full colour as the formula says",
       [](Stage& s) {
         s.addChild(rectShape(0, 0, 100, 100, 0xFF404040));
         auto top = rectShape(0, 0, 50, 100, RED);
         top->setBlendMode(BlendMode::Overlay);
         s.addChild(top);
       },
       // dark base (0.25): 2 * src * dst -> red 0.5, green and blue 0
       {{25, 50, 0xFF800000}, {75, 50, 0xFF404040}}},
      {"invisible objects and alpha 0 draw nothing",
       [](Stage& s) {
         auto hidden = rectShape(0, 0, 50, 50, RED);
         hidden->setVisible(false);
         s.addChild(hidden);
         auto group = std::make_shared<Sprite>();
         group->addChild(rectShape(60, 0, 50, 50, RED));
         // The child is still visible by its own flag, so this checks that a hidden parent hides
         // what it holds.
         group->setVisible(false);
         s.addChild(group);
         auto clear = rectShape(120, 0, 50, 50, RED);
         clear->setAlpha(0);
         s.addChild(clear);
       },
       {{25, 25, WHITE}, {85, 25, WHITE}, {145, 25, WHITE}}},
      {"a collapsed object draws nothing and breaks nothing after it",
       [](Stage& s) {
         auto flat = rectShape(0, 0, 50, 50, RED);
         // A zero scale gives a matrix that has no inverse, so pixels cannot be mapped back into
         // the shape. The blue square added next shows that the frame carries on.
         flat->setScaleX(0);
         s.addChild(flat);
         s.addChild(rectShape(100, 0, 50, 50, BLUE));
       },
       {{0, 25, WHITE}, {125, 25, BLUE}}},
      {"a bitmap without smoothing keeps hard pixel edges",
       [](Stage& s) { s.addChild(twoPixelBitmap(false)); },
       {{7, 4, BLACK, 0}, {8, 4, WHITE, 0}}},
      {"a smoothed bitmap blends across pixel edges",
       [](Stage& s) { s.addChild(twoPixelBitmap(true)); },
       {{2, 4, BLACK}, {7, 4, 0xFF6F6F6F, 6}, {8, 4, 0xFF8F8F8F, 6}, {14, 4, WHITE}}},
      {"a linear gradient runs from its first stop to its last",
       [](Stage& s) {
         auto g = std::make_shared<Shape>();
         // Pixel centres sit half a pixel in: x = 1 is 1.5% along the gradient, about 4 levels
         // away from pure red, hence the tolerance of 8. Halfway, both channels are near 128.
         g->graphics().beginLinearFill({{0, RED}, {1, BLUE}}, {0, 0}, {100, 0});
         g->graphics().drawRect(0, 0, 100, 20);
         s.addChild(g);
       },
       {{1, 10, RED, 8}, {50, 10, 0xFF800080, 8}, {98, 10, BLUE, 8}}},
      {"a radial gradient runs from the centre outwards",
       [](Stage& s) {
         auto g = std::make_shared<Shape>();
         // (99, 50) is 49.5 of 50 units from the centre, almost the last stop. (1, 1) is about 69
         // away, beyond the radius, where the last colour must continue.
         g->graphics().beginRadialFill({{0, RED}, {1, BLUE}}, {50, 50}, 50);
         g->graphics().drawRect(0, 0, 100, 100);
         s.addChild(g);
       },
       {{50, 50, RED, 8}, {99, 50, BLUE, 8}, {1, 1, BLUE}}},
      {"a stroke outlines without filling",
       [](Stage& s) {
         auto g = std::make_shared<Shape>();
         // The 4 wide line is centred on its path, so the top edge covers y 8 to 12. With no
         // beginFill, the inside at (50, 50) stays white.
         g->graphics().lineStyle(4, BLACK);
         g->graphics().moveTo(10, 10);
         g->graphics().lineTo(90, 10);
         g->graphics().lineTo(90, 90);
         g->graphics().lineTo(10, 90);
         g->graphics().closePath();
         s.addChild(g);
       },
       {{50, 10, BLACK}, {90, 50, BLACK}, {50, 50, WHITE}}},
      {"the turn about the horizontal axis draws as a vertical squash",
       [](Stage& s) {
         auto r = rectShape(0, 0, 50, 100, RED);
         r->setRotationX(60);  // cos 60 = 0.5: 50 pixels tall
         s.addChild(r);
       },
       {{25, 45, RED}, {25, 55, WHITE}}},
      {"a filter's result is composited, reaching past the object",
       [](Stage& s) {
         auto r = rectShape(20, 20, 40, 40, RED);
         // The square covers 20 to 60 and its shadow 30 to 70 on both axes. (40, 40) lies in both
         // and must show the object, (65, 65) only in the shadow, and (15, 15) and (75, 75) in
         // neither.
         r->setFilters({std::make_shared<ShadowFilter>(10)});
         s.addChild(r);
       },
       {{40, 40, RED}, {65, 65, BLACK}, {15, 15, WHITE}, {75, 75, WHITE}}},
      {"a filtered object just outside the frame still casts what reaches inside",
       [](Stage& s) {
         auto r = rectShape(-30, -30, 28, 28, RED);  // ends at -2: its shadow reaches (0..8)
         // Skipping objects by their plain bounds would drop this one. Only the bounds grown by
         // the filter's outset, -30 to 8, reach into the frame.
         r->setFilters({std::make_shared<ShadowFilter>(10)});
         s.addChild(r);
       },
       {{4, 4, BLACK}, {12, 12, WHITE}}},
      {"children draw in order, the last on top",
       [](Stage& s) {
         s.addChild(rectShape(0, 0, 50, 50, RED));
         // (40, 40) lies in both squares, so it shows which one was painted last.
         s.addChild(rectShape(25, 25, 50, 50, BLUE));
       },
       {{10, 10, RED}, {40, 40, BLUE}, {60, 60, BLUE}}},
  };
  return all;
}

class RenderStage : public ::testing::TestWithParam<Scene> {};

TEST_P(RenderStage, DrawsKnownPixels) {
  Stage stage(200, 200);
  GetParam().build(stage);
  BitmapData frame(200, 200, false);
  renderStage(stage, frame);
  expectPixels(frame, GetParam().checks);
}

void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

INSTANTIATE_TEST_SUITE_P(Scenes, RenderStage, ::testing::ValuesIn(scenes()), ByName());

// Both passes draw into the same frame. Once the square is hidden, (5, 5) would still be red if
// the second pass did not first fill the frame with the background.
TEST(RenderStage, ClearsToTheBackgroundEveryFrame) {
  Stage stage(20, 20);
  auto r = rectShape(0, 0, 10, 10, RED);
  stage.addChild(r);
  BitmapData frame(20, 20, false);
  renderStage(stage, frame, 0xFF00FF00);
  r->setVisible(false);
  renderStage(stage, frame, 0xFF00FF00);
  expectPixels(frame, {{5, 5, 0xFF00FF00}, {15, 15, 0xFF00FF00}});
}

TEST(RenderStage, ABitmapShownInsideItsOwnTargetIsReadFromACopy) {
  auto data = std::make_shared<BitmapData>(40, 1, true);
  data->fillRect({0, 0, 10, 1}, RED);
  Sprite holder;
  auto shown = std::make_shared<Bitmap>(data);
  shown->setX(10);
  holder.addChild(shown);
  drawDisplayObject(holder, *data, {});
  // One copy, one step to the right: a pass that read its own writes would smear red to x = 39.
  expectPixels(*data, {{5, 0, RED}, {15, 0, RED}, {25, 0, CLEAR, 0}, {35, 0, CLEAR, 0}});
}

}  // namespace
}  // namespace rt
