// Placing the three chocolates on a background (phase "place") and the finished picture.
#include "games/s3/S3_Sub.h"
#include "runtime/renderer.h"

namespace {

// The next or the previous frame of the backgrounds, round from the last to the first.
void stepBackground(rt::MovieClip& bg, int by) {
  const int total = bg.totalFrames();
  bg.gotoAndStop((bg.currentFrame() - 1 + by + total) % total + 1);
}

}  // namespace

void S3_Sub::updatePlace() {
  if (stateIs(STEP_NONE) && app->mouseTrigger()) {
    // The one drawn on top first.
    for (int n = S3_Main::CHOCOLATE_NUM - 1; n >= 0; --n)
      if (isOn(chocos[std::size_t(n)].get(), app->mousePos())) {
        chocoId = n;
        changeState(STEP_MOVE);
        break;
      }
  } else if (stateIs(STEP_MOVE)) {
    const auto& choco = currentChoco();
    choco->setPosition(choco->x() + app->mouseMove().x, choco->y() + app->mouseMove().y);
    if (app->mouseRelease()) changeState(STEP_NONE);
  }
}

bool S3_Sub::releasePlace(const std::string& id) {
  if (id == "rightWedge" || id == "leftWedge") {
    if (auto bg = part<rt::MovieClip>("bg")) stepBackground(*bg, id == "rightWedge" ? 1 : -1);
    app->sound().PlaySE("button");
  } else if (id == "btnFinish") {
    if (stateIs(STEP_NONE)) {
      makePicture();
      app->changeScene(S3_Main::SCENE_ALBUM);
      app->sound().PlaySE("change");
    }
  } else {
    return false;
  }
  return true;
}

void S3_Sub::makePicture() {
  const auto size = S3_Main::IMAGE_RECT;
  auto picture = std::make_shared<rt::BitmapData>(size.width, size.height, true, 0xFFFFFFFF);
  if (auto bg = part("bg")) picture->draw(*bg);
  for (const auto& choco : chocos) {
    if (!choco) continue;
    rt::DrawOptions placed;
    placed.matrix = choco->matrix();
    picture->draw(*choco, placed);
  }
  app->keepPicture(std::move(picture));
}
