// The three shapes: drawn as a closed outline and filled, or chosen from the ready-made ones;
// phase "shape" of S3_Sub.
#include "framework/ButtonId.h"
#include "games/s3/S3_Sub.h"
#include "runtime/library.h"

namespace {

// Blanks the pixels in place: the shape, its thumbnail and the pen's canvas share this one object,
// so nothing has to be attached again.
void clear(rt::BitmapData& pixels) { pixels.fillRect(pixels.rect(), 0x00000000u); }

}  // namespace

// Handles the current step first, then the thumbnail frame and the strip whatever the step, so a
// flicked strip glides on while the child draws.
void S3_Sub::updateShape() {
  auto menu = part("shape.menu");
  const rt::Point at = app->mousePos();
  if (stateIs(STEP_NONE) && app->mouseTrigger()) {
    if (auto desc = part("shape.desc")) desc->setVisible(false);
    // The strip's area is tested first: where it overlaps the shape, a touch scrolls and draws
    // nothing.
    if (isOn(part("shape.menuArea").get(), at)) {
      grabStrip();
    } else if (isOn(stepShape().get(), at)) {
      // Kept in the shape's own coordinates, because closeOutline hands it to the pen as the end
      // of the closing stroke.
      startPos = stepShape()->globalToLocal(at);
      paint->start(stepShape());
      changeState(STEP_DRAW);
    }
  } else if (stateIs(STEP_MENU)) {
    if (menu) dragStrip(*menu);
  } else if (stateIs(STEP_DRAW) && app->mouseRelease()) {
    closeOutline();
  }
  // Frames count from 1, steps from 0: step 2 stops at frame 3.
  if (auto frame = part<rt::MovieClip>("shape.thumbnailFrame")) frame->gotoAndStop(1 + step);
  if (!menu) return;
  glideStrip(*menu);
  if (auto right = part("shape.rightWedge")) right->setVisible(STRIP.moreRight(*menu));
  if (auto left = part("shape.leftWedge")) left->setVisible(STRIP.moreLeft(*menu));
}

void S3_Sub::closeOutline() {
  paint->end();
  // The pen's curve from where the finger was lifted back to where it went down.
  paint->draw(startPos.x, startPos.y);
  // The area includes the line itself, so a stroke that encloses nothing is still measured by its
  // own pixels.
  if (fillOutline(*shapeMask(step)) < S3_Main::SHAPE_LIMIT) {
    if (auto error = part<rt::MovieClip>("shape.errorAnime")) error->gotoAndPlay("appear");
    changeState(STEP_ERROR);
  } else {
    askAboutShape();
  }
  app->sound().PlaySE("bubble");
}

int S3_Sub::fillOutline(rt::BitmapData& shape) {
  // A border of one clear pixel all round lets the outside fill reach every region outside the
  // outline, whichever edges the outline touches.
  rt::BitmapData work(shape.width() + 2, shape.height() + 2);
  work.copyPixels(shape, shape.rect(), {1, 1});
  // The corner lies in the added border, so the fill starts outside the outline. The line and what
  // it encloses are not reached and keep their colours.
  work.floodFill(0, 0, S3_Main::VOID_COLOR);
  // Work is read one pixel in, past the border: pixel (0, 0) of shape is judged by (1, 1) of work.
  // Pixels the fill missed become SHAPE_COLOR and are counted; the others are left as they were.
  return shape.threshold(work, {1, 1, double(shape.width()), double(shape.height())}, {0, 0},
                         rt::ThresholdOp::NotEqual, S3_Main::VOID_COLOR, S3_Main::SHAPE_COLOR);
}

void S3_Sub::askAboutShape() {
  if (auto image = part<rt::Container>("shape.checkAnime.content.image")) {
    // After a "yes" the accepted shape stays in the closed bubble, so it is taken out before the
    // next one is shown.
    image->removeChildren();
    image->addChild(stepShape());
  }
  if (auto check = part<rt::MovieClip>("shape.checkAnime")) check->gotoAndPlay("appear");
  changeState(STEP_CHECK);
}

void S3_Sub::showStepShape() {
  if (auto image = part<rt::Container>("shape.image")) image->addChild(stepShape());
}

bool S3_Sub::releaseShape(const std::string& id) {
  if (auto n = buttonNumber(id, "item")) {
    // Picked only by a tap, even while the strip still glides; not handled, like any strip tap.
    auto* library = app->library();
    auto ready = library ? library->bitmap("S3_Shape" + std::to_string(*n)) : nullptr;
    if (!stateIs(STEP_MENU) || !app->isTap(CSceneFrame::TapDistance::AlongPath) || !ready) return false;
    rt::BitmapData& shape = *shapeMask(step);
    // Copied into the existing pixels, so the thumbnail shows the picked shape too. It goes
    // straight to the question, without the area check of a drawn one.
    shape.copyPixels(*ready, ready->rect(), {0, 0});
    askAboutShape();
    app->sound().PlaySE("bubble");
    return false;
  }
  if (id == "btnYes" && stateIs(STEP_CHECK)) {
    app->sound().PlaySE("button");
    if (step == S3_Main::CHOCOLATE_NUM - 1) {
      gotoMold();
      return true;
    }
    // Raised before the calls below, which all find their shape through step.
    ++step;
    if (auto desc = part<rt::MovieClip>("shape.desc")) {
      desc->setVisible(true);
      desc->gotoAndStop(1 + step);
    }
    // Without this the pen would go on drawing into the shape just accepted.
    paint->setCanvas(shapeMask(step));
    showStepShape();
    hideBubble("shape.checkAnime");
    return true;
  }
  if (id == "btnNo" && stateIs(STEP_CHECK)) {
    clear(*shapeMask(step));
    showStepShape();
    hideBubble("shape.checkAnime");
    app->sound().PlaySE("button");
    return true;
  }
  // The shape never went into a bubble here, so unlike "no" it only needs clearing.
  if (id == "btnClose" && stateIs(STEP_ERROR)) {
    clear(*shapeMask(step));
    hideBubble("shape.errorAnime");
    app->sound().PlaySE("button");
    return true;
  }
  if ((id == "rightWedge" || id == "leftWedge") && stateIs(STEP_NONE)) {
    // The right wedge reveals what lies further right, so the strip itself moves left, at a
    // negative speed.
    velocity = id == "rightWedge" ? -S3_Main::MENU_SCROLL : S3_Main::MENU_SCROLL;
    app->sound().PlaySE("button");
    return true;
  }
  return false;
}

void S3_Sub::hideBubble(const std::string& path) {
  if (auto bubble = part<rt::MovieClip>(path)) bubble->gotoAndPlay("hide");
  changeState(STEP_NONE);
}
