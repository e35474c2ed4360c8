/*
 * Builds the three blank shapes and the pen for a visit, and gives the phases their shared step
 * and strip handling. The step lives in the scene's slot 2, apart from the phase in slot 0. A
 * strip is grabbed, dragged and released through that step, while velocity carries its motion from
 * one frame to the next.
 */
#include "games/s3/S3_Sub.h"

S3_Sub::S3_Sub(S3_Main& scene) : app(&scene), top(scene.top()) {
  changeState(STEP_NONE);
  step = 0;
  const rt::Rect r = S3_Main::CHOCOLATE_RECT;
  for (int n = 0; n < S3_Main::CHOCOLATE_NUM; ++n) {
    auto pixels = std::make_shared<rt::BitmapData>(int(r.width), int(r.height));
    shapes.push_back(std::make_shared<rt::Bitmap>(pixels, true));
    // A second display of the same pixels: the thumbnail follows the drawing.
    if (auto thumbnail = part<rt::Container>("shape.thumbnail" + std::to_string(n)))
      thumbnail->addChild(std::make_shared<rt::Bitmap>(pixels, true));
  }
  if (auto image = part<rt::Container>("shape.image")) image->addChild(shapes[0]);
  // Made after the loop, since it draws straight into shape 0's pixels.
  paint = std::make_unique<PaintTool>(shapeMask(0), nullptr, PaintTool::CONTINUOUS, 1,
                                      PaintTool::Brushes{PaintTool::makeBrush(S3_Main::SHAPE_COLOR, 4)},
                                      PaintTool::BRUSH_SINGLE);
  app->changeState(S3_Main::PHASE_SHAPE);
}

// ---- slot 2 ----

std::string S3_Sub::state() const { return app->getState(S3_Main::STEP_SLOT); }
int S3_Sub::stateFrame() const { return app->getStateFrame(S3_Main::STEP_SLOT); }
void S3_Sub::changeState(const std::string& name, bool immediate) {
  app->changeState(name, immediate, S3_Main::STEP_SLOT);
}
bool S3_Sub::stateIs(const std::string& name) const { return app->stateIs(name, S3_Main::STEP_SLOT); }

// ---- the strips ----

void S3_Sub::grabStrip() {
  // The glide also runs during a drag, so leftover speed would pull the strip away from the
  // finger.
  velocity = 0;
  changeState(STEP_MENU);
}

void S3_Sub::dragStrip(rt::DisplayObject& strip) {
  STRIP.follow(strip, app->mouseMove().x);
  // The finger's last movement is applied before this test, so the frame of the release still
  // counts.
  if (!app->mouseRelease()) return;
  velocity = app->mouseFlickVel().x;
  changeState(STEP_NONE);
}

void S3_Sub::glideStrip(rt::DisplayObject& strip) { STRIP.coast(strip, velocity); }
