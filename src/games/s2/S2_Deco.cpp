// The decorating phase: the tower as one picture, decorations drawn up out of six menus onto it,
// moved again, and kept only where they lie wholly on the picture; at its end the decorated tower
// becomes one picture for the backgrounds.
#include "framework/ClipPart.h"
#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"
#include "games/s2/S2_TowerArt.h"
#include "runtime/bitmap.h"
#include "runtime/container.h"
#include "runtime/library.h"

using namespace s2step;

static_assert(S2_Sub::DECOS == s2towerart::DECOS, "each decoration menu has a strip item per decoration");

namespace {

constexpr int TABS = int(S2_Sub::DECOS.size());
constexpr double PULL_UP = 100;  // how far above the strip a drag pulls an item out, and hangs it

// A picture of the tower's size with what drawn into it in its own coordinates.
rt::BitmapDataPtr towerPicture(const rt::DisplayObject* what) {
  auto picture = std::make_shared<rt::BitmapData>(int(S2_Sub::TOWER_RECT.width), int(S2_Sub::TOWER_RECT.height));
  if (what) picture->draw(*what);
  return picture;
}

bool wholly(const rt::Rect& outer, const rt::Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

}  // namespace

void S2_Sub::GotoDeco() {
  _puffs = {};
  _index = 0;
  auto picture = towerPicture(part("placeImage").get());
  mainClip()->gotoAndPlay(s2phase::DECO);
  changePhase(s2phase::DECO, true);
  changeState(NONE, true);
  auto tower = part<rt::Container>("towerImage");
  if (!tower) return;
  tower->addChild(std::make_shared<rt::Bitmap>(picture, true));
  // The decorations keep the main clip's coordinates, whatever the tower's place on the screen.
  auto sprite = std::make_shared<rt::Sprite>();
  sprite->setPosition(-tower->x(), -tower->y());
  tower->addChild(sprite);
  _layer.emplace(DecoLayer::Setup{.width = int(TOWER_RECT.width), .height = int(TOWER_RECT.height)});
  _layer->open(sprite);
}

void S2_Sub::UpdateDeco() {
  const std::string menuPath = "decoMenu" + std::to_string(_index);
  auto menu = part(menuPath);
  if (menu) glideStrip(*menu);
  if (stateIs(NONE)) {
    if (!app->mouseTrigger()) return;
    if (auto tabs = part("decoMenuTab"); tabs && pointerOn("decoMenuTab")) {
      _tmpIndex = itemUnder(*tabs, TABS);
      hideGuide("decoGuide");
      changeState(SCROLL_TAB);
    } else if (menu && pointerOn(menuPath)) {
      _tmpIndex = itemUnder(*menu, DECOS[std::size_t(_index)]);
      _velocity = 0;
      changeState(SCROLL);
    } else if (_layer && (_target = _layer->topmostItemAt(app->mousePos()))) {
      changeState(MOVE);
    }
  } else if (stateIs(SCROLL_TAB)) {
    auto tabs = part<rt::MovieClip>("decoMenuTab");
    if (!tabs) return;
    dragStrip(*tabs, std::nullopt);
    if (!app->mouseRelease()) return;
    if (_tmpIndex >= 0 && tapped()) {
      _index = _tmpIndex;
      tabs->gotoAndStop(_index + 1);
      for (int k = 0; k < TABS; ++k)
        if (auto strip = part("decoMenu" + std::to_string(k))) strip->setVisible(k == _index);
      _velocity = 0;
      sound().PlaySE("button");
    }
    changeState(NONE);
  } else if (stateIs(SCROLL)) {
    if (!menu) return;
    dragStrip(*menu, Arrows{"btnRight", "btnLeft"});
    if (_tmpIndex >= 0 && app->mousePos().y <= menu->y() - PULL_UP) {
      pullDeco();
    } else if (app->mouseRelease()) {
      _velocity = app->mouseFlickVel().x;
      changeState(NONE);
    }
  } else if (stateIs(MOVE)) {
    const rt::Point at = app->mousePos();
    if (_target) _target->setPosition(at.x, at.y - PULL_UP);
    if (app->mouseRelease()) dropDeco();
  }
}

void S2_Sub::pullDeco() {
  auto* library = app->library();
  auto deco = library ? library->createAs<rt::MovieClip>("S2_Deco" + std::to_string(_index)) : nullptr;
  if (!deco) return;
  deco->gotoAndStop(1 + _tmpIndex);
  const rt::Point at = app->mousePos();
  deco->setPosition(at.x, at.y - PULL_UP);
  mainClip()->addChild(deco);
  _target = deco;
  changeState(MOVE);
  sound().PlaySE("button");
}

void S2_Sub::dropDeco() {
  if (_target) {
    if (wholly(TOWER_RECT, _target->getBounds(mainClip().get()))) {
      _layer->add(_target, {_target->x(), _target->y()});
      sound().PlaySE("put");
    } else {
      if (_target->parent()) _target->parent()->removeChild(_target.get());
      sound().PlaySE("remove");
    }
  }
  _target = nullptr;
  changeState(NONE);
}

void S2_Sub::GotoBg() {
  auto picture = towerPicture(part("towerImage").get());
  _layer.reset();
  _target = nullptr;
  _index = 0;
  mainClip()->gotoAndPlay(s2phase::BG);
  changePhase(s2phase::BG, true);
  changeState(NONE, true);
  if (auto tower = part<rt::Container>("mainImage.towerImage")) tower->addChild(std::make_shared<rt::Bitmap>(picture, true));
}
