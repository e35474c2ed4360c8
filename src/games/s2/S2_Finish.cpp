// The background chosen by flicking or by the arrows, the finish, and the finished picture: the
// background with the decorated tower, drawn from mainImage (and nothing else of the screen).
#include <algorithm>

#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"
#include "games/s2/S2_TowerArt.h"

using namespace s2step;

static_assert(S2_Sub::BG_NUM == s2towerart::BG_NUM, "mainImage.bg has a frame per background");

void S2_Sub::UpdateBg() {
  if (app->mouseTrigger()) hideGuide("bgGuide");
  if (!app->mouseRelease() || !app->mouseFlickedX()) return;
  // A flick to the right brings the one before, as a page turned back.
  showBg(app->mouseFlickVel().x > 0 ? _index - 1 : _index + 1);
}

void S2_Sub::showBg(int n) {
  _index = std::clamp(n, 0, BG_NUM - 1);
  if (auto bg = part<rt::MovieClip>("mainImage.bg")) bg->gotoAndStop(1 + _index);
  sound().PlaySE("button");
}

void S2_Sub::GotoFinish() {
  mainClip()->gotoAndPlay(s2phase::FINISH);
  changePhase(s2phase::FINISH, true);
  changeState(NONE, true);
}

void S2_Sub::UpdateFinish() {}

void S2_Main::makePicture() {
  auto picture = std::make_shared<rt::BitmapData>(IMAGE_RECT.width, IMAGE_RECT.height);
  if (auto image = mainClip() ? mainClip()->getChildByName("mainImage") : nullptr) picture->draw(*image);
  _sub->saveImage = picture;
}
