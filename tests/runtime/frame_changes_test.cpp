// A host leaves a frame undrawn when nothing on the stage changed: every change that shows must
// be seen, and a frame with none (or changes only to what is not shown) must not count.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "case_name.h"
#include "runtime/bevel_filter.h"
#include "runtime/bitmap.h"
#include "runtime/frame_changes.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"

namespace {

// A stage with a shape, a bitmap and a text inside a sprite, and a bitmap that is not shown.
struct Screen {
  rt::Stage stage{200, 200};
  std::shared_ptr<rt::Sprite> panel = std::make_shared<rt::Sprite>();
  std::shared_ptr<rt::Shape> shape = std::make_shared<rt::Shape>();
  std::shared_ptr<rt::Bitmap> bitmap = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(8, 8), true);
  std::shared_ptr<rt::TextField> text = std::make_shared<rt::TextField>(100, 30);
  // A child of the panel like the others, with nothing drawn in it. Making it visible still has to
  // count as a change.
  std::shared_ptr<rt::Shape> hidden = std::make_shared<rt::Shape>();
  // No Bitmap refers to these pixels, so drawing on them must not cause a new frame.
  rt::BitmapData offStage{8, 8};

  Screen() {
    shape->graphics().beginFill(0xFFFF0000);
    shape->graphics().drawCircle(10, 10, 5);
    text->setText("ケーキ");
    hidden->setVisible(false);
    // The explicit list type turns four different pointer types into one, so a single loop can add
    // them in this order, with the shape at the bottom.
    for (const auto& child : std::initializer_list<rt::DisplayObjectPtr>{shape, bitmap, text, hidden})
      panel->addChild(child);
    stage.addChild(panel);
  }
};

// One change made to a fresh Screen between two checks; shows tells whether the check after it
// must report a change.
struct Case {
  std::string name;
  std::function<void(Screen&)> change;
  bool shows;
};

class FrameChangesSeen : public ::testing::TestWithParam<Case> {};

// Each call to changed compares the stage with what the call before it saw, so the order matters:
// the first has nothing to compare with, the second proves the screen is still, and the last
// proves that a change is reported once and not on every later frame.
TEST_P(FrameChangesSeen, AfterAStillFrame) {
  Screen s;
  rt::FrameChanges changes;
  EXPECT_TRUE(changes.changed(s.stage)) << "the first frame is always drawn";
  EXPECT_FALSE(changes.changed(s.stage)) << "nothing changed";
  GetParam().change(s);
  EXPECT_EQ(changes.changed(s.stage), GetParam().shows);
  EXPECT_FALSE(changes.changed(s.stage)) << "and still again";
}

// Each case gets its own Screen, so no change carries over to the next. The names become part of
// the test names, so they have to be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, FrameChangesSeen,
    ::testing::Values(
        Case{"moved", [](Screen& s) { s.shape->setX(11); }, true},
        Case{"panel_turned", [](Screen& s) { s.panel->setRotation(3); }, true},
        Case{"faded", [](Screen& s) { s.text->setAlpha(0.5); }, true},
        Case{"hidden_shown", [](Screen& s) { s.hidden->setVisible(true); }, true},
        Case{"drawing_redrawn", [](Screen& s) { s.shape->graphics().lineTo(30, 30); }, true},
        Case{"drawing_cleared", [](Screen& s) { s.shape->graphics().clear(); }, true},
        Case{"panel_drawn_on", [](Screen& s) { s.panel->graphics().drawRect(0, 0, 5, 5); }, true},
        Case{"pixel_set", [](Screen& s) { s.bitmap->bitmapData()->setPixel32(1, 1, 0xFF00FF00); }, true},
        Case{"pixels_written", [](Screen& s) { s.bitmap->bitmapData()->pixels()[3] = 0xFFFFFFFF; }, true},
        Case{"bitmap_drawn_into", [](Screen& s) { s.bitmap->bitmapData()->draw(*s.shape); }, true},
        Case{"bitmap_filtered", [](Screen& s) {
               auto& data = *s.bitmap->bitmapData();
               // Source and destination are the same bitmap, so the filter works on the pixels
               // that are on show.
               data.applyFilter(data, data.rect(), {0, 0}, rt::BevelFilter());
             }, true},
        Case{"other_bitmap", [](Screen& s) { s.bitmap->setBitmapData(std::make_shared<rt::BitmapData>(8, 8)); }, true},
        Case{"text_typed", [](Screen& s) { s.text->appendText("!"); }, true},
        Case{"text_recoloured", [](Screen& s) {
               // f is a copy, so changing its colour does nothing to the field until setFormat
               // hands it back.
               rt::TextFormat f = s.text->format();
               f.color = 0xFFFF0000;
               s.text->setFormat(f);
             }, true},
        Case{"child_added", [](Screen& s) { s.panel->addChild(std::make_shared<rt::Shape>()); }, true},
        Case{"child_removed", [](Screen& s) { s.panel->removeChild(s.text.get()); }, true},
        Case{"reordered", [](Screen& s) { s.panel->addChild(s.shape); }, true},
        Case{"masked", [](Screen& s) { s.panel->setMask(s.hidden); }, true},
        Case{"filtered", [](Screen& s) { s.shape->setFilters({std::make_shared<rt::BevelFilter>()}); }, true},
        Case{"same_value_again", [](Screen& s) { s.shape->setX(s.shape->x()); }, false},
        Case{"bitmap_off_stage_drawn", [](Screen& s) { s.offStage.fillRect({0, 0, 4, 4}, 0xFF0000FF); }, false},
        Case{"pixels_only_read", [](Screen& s) {
               // Going through a const reference keeps this to reading. The pixels_written case
               // calls pixels() on a bitmap that is not const and stores through it, which has to
               // count. The value is 0 because the bitmap starts out clear.
               const rt::BitmapData& data = *s.bitmap->bitmapData();
               EXPECT_EQ(data.pixels()[0], 0u);
             }, false}),
    testnames::ByName());

// A mask's own drawing shows through what it masks, wherever the mask sits.
TEST(FrameChanges, SeesAMasksDrawingChange) {
  Screen s;
  auto mask = std::make_shared<rt::Shape>();
  mask->graphics().beginFill(0xFF000000);
  mask->graphics().drawRect(0, 0, 50, 50);
  // The mask is never added as a child, so it can be reached only through the panel's mask link;
  // looking at children alone would miss it.
  s.panel->setMask(mask);
  rt::FrameChanges changes;
  // The result is dropped on purpose: this call only records the stage as it is before the mask's
  // drawing grows.
  changes.changed(s.stage);
  mask->graphics().drawRect(60, 60, 10, 10);
  EXPECT_TRUE(changes.changed(s.stage));
}

}  // namespace
