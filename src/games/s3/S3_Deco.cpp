// Decorating the chosen chocolate (phase "deco"): the pen, whose strokes stay on the chocolate
// and take on its shading, in fourteen colours and five sizes; 36 items pulled out of the strip,
// moved, turned and shrunk by the guide's handles; undo and redo of both.
#include <array>

#include "framework/ButtonId.h"
#include "games/common/TurnHandles.h"
#include "games/s3/S3_DecoArt.h"
#include "games/s3/S3_Sub.h"
#include "runtime/library.h"
#include "utils/ScrollStrip.h"

namespace {

constexpr ScrollStrip STRIP(768, ScrollStrip::Slowing::AfterMove);
constexpr TurnHandles HANDLES{.reach = S3_Main::GUIDE_SIZE, .minScale = S3_Main::MIN_SCALE};
static_assert(s3decoart::GUIDE_REACH == S3_Main::GUIDE_SIZE, "the guide's handles lie where the items reach full size");
static_assert(s3decoart::DECO_NUM == S3_Main::DECO_NUM && s3decoart::PEN_COLOR_NUM == int(S3_Main::PEN_COLORS.size()) &&
              s3decoart::PEN_SIZE_NUM == int(S3_Main::PEN_SIZE.size()));

// The guide's turning handles, at the corners TurnHandles::CORNERS names, in the order a touch
// tries them; the body, "move", comes after them.
constexpr std::array<const char*, 4> HANDLE_NAMES = {"rot0", "rot1", "rot2", "rot3"};

bool shortTouch(const S3_Main& app) { return app.mouseDownLength() < CSceneFrame::TAP_MS; }

// The first of count numbered children of strip under the point, or -1.
int numberedAt(const rt::Container* strip, const std::string& prefix, int count, rt::Point at) {
  if (!strip) return -1;
  for (int j = 0; j < count; ++j)
    if (isOn(strip->getChildByName(prefix + std::to_string(j)).get(), at)) return j;
  return -1;
}

}  // namespace

DecoLayer::Setup S3_Sub::decoSetup() {
  return {.width = int(S3_Main::CHOCOLATE_RECT.width),
          .height = int(S3_Main::CHOCOLATE_RECT.height),
          .penColors = {S3_Main::PEN_COLORS.begin(), S3_Main::PEN_COLORS.end()},
          .penSizes = {S3_Main::PEN_SIZE.begin(), S3_Main::PEN_SIZE.end()},
          .strokeRelief = S3_Main::PAINT_FILTER()};
}

// ---- the pen ----

void S3_Sub::setPen(int k) {
  target = nullptr;
  colorId = k == colorId ? -1 : k;
  if (colorId >= 0) layer.choosePen(colorId, sizeId);
  if (auto menu = part<rt::MovieClip>("penMenu")) menu->gotoAndStop(2 + colorId);
}

void S3_Sub::setPenSize(int k) {
  sizeId = k;
  // While the pen is off the brush is made in the first colour; it never paints, since a stroke
  // starts only with a colour chosen.
  layer.choosePen(colorId >= 0 ? colorId : 0, k);
  if (auto menu = part<rt::MovieClip>("penSizeMenu")) menu->gotoAndStop(1 + k);
}

void S3_Sub::setPenMenuButton(int n) {
  if (auto colours = part("penMenu")) colours->setVisible(n == 0);
  if (auto sizes = part("penSizeMenu")) sizes->setVisible(n == 1);
  if (auto button = part<rt::MovieClip>("decoUI.a_btnPenMenu")) button->gotoAndStop(1 + n);
}

void S3_Sub::switchPenMenuButton() { setPenMenuButton(isPenSizeMenu() ? 0 : 1); }

bool S3_Sub::isPenSizeMenu() const {
  auto button = part<rt::MovieClip>("decoUI.a_btnPenMenu");
  return button && button->currentFrame() == 2;
}

void S3_Sub::startPaint() {
  if (layer.startStroke()) changeState(STEP_PAINT);
}

void S3_Sub::finishPaint() { layer.endStroke(); }

// ---- items ----

bool S3_Sub::searchTarget() {
  target = layer.topmostItemAt(app->mousePos());
  return bool(target);
}

void S3_Sub::updateDeco() {
  const rt::Point at = app->mousePos();
  const rt::Point onDeco = deco ? deco->globalToLocal(at) : at;
  auto menu = part<rt::Container>("decoMenu");
  auto pens = part<rt::Container>("penMenu");
  if (stateIs(STEP_NONE) && app->mouseTrigger()) {
    touchDeco(at);
  } else if (stateIs(STEP_PAINT) && app->mouseRelease()) {
    finishPaint();
    changeState(STEP_NONE);
  } else if (stateIs(STEP_DECO_MENU)) {
    if (menu) STRIP.follow(*menu, app->mouseMove().x);
    if (targetId >= 0 && menu && at.y < menu->localToGlobal({0, 0}).y) {
      pullOut(onDeco);
    } else if (app->mouseRelease()) {
      // The item strip never picks by a tap: it only scrolls.
      velocity = app->mouseFlickVel().x;
      changeState(STEP_NONE);
    }
  } else if (stateIs(STEP_PEN_MENU)) {
    if (pens) STRIP.follow(*pens, app->mouseMove().x);
    if (app->mouseRelease()) {
      if (app->isTap(CSceneFrame::TapDistance::FromStart) && !isOn(part("decoUI.a_btnPenMenu").get(), at)) {
        setPen(targetId);
        app->sound().PlaySE("tab");
      } else {
        velocity2 = app->mouseFlickVel().x;
      }
      changeState(STEP_NONE);
    }
  } else if ((stateIs(STEP_FIRST_MOVE) || stateIs(STEP_MOVE) || stateIs(STEP_ROT)) && !target) {
    changeState(STEP_NONE);  // nothing left to carry or turn
  } else if (stateIs(STEP_FIRST_MOVE)) {
    target->setPosition(onDeco.x + S3_Main::MOVE_OFFSET.x, onDeco.y + S3_Main::MOVE_OFFSET.y);
    if (app->mouseRelease()) letGo(false);
  } else if (stateIs(STEP_MOVE)) {
    target->setPosition(target->x() + app->mouseMove().x, target->y() + app->mouseMove().y);
    if (app->mouseRelease()) letGo(true);
  } else if (stateIs(STEP_ROT)) {
    HANDLES.turn(*target, onDeco, -rotOffset);
    if (app->mouseRelease()) {
      if (shortTouch(*app)) searchTarget();
      changeState(STEP_NONE);
    }
  }
  showGuide();
  if (menu) {
    STRIP.coast(*menu, velocity);
    if (auto right = part("rightWedge")) right->setVisible(STRIP.moreRight(*menu));
    if (auto left = part("leftWedge")) left->setVisible(STRIP.moreLeft(*menu));
  }
  if (pens) STRIP.coast(*pens, velocity2);
}

void S3_Sub::touchDeco(rt::Point at) {
  if (auto desc = part("decoDesc")) desc->setVisible(false);
  if (target && guide) {
    for (std::size_t k = 0; k < HANDLE_NAMES.size(); ++k)
      if (isOn(guide->getChildByName(HANDLE_NAMES[k]).get(), at)) {
        rotOffset = -TurnHandles::CORNERS[k];
        changeState(STEP_ROT);
        return;
      }
    if (isOn(guide->getChildByName("move").get(), at)) {
      changeState(STEP_MOVE);
      return;
    }
  }
  for (const char* button : {"decoUI.a_btnPenMenu", "decoUI.a_btnUndo", "decoUI.a_btnRedo"})
    if (isOn(part(button).get(), at)) return;  // they act on their release
  auto menu = part<rt::Container>("decoMenu");
  auto pens = part<rt::Container>("penMenu");
  if (isOn(menu.get(), at)) {
    setPen();
    targetId = numberedAt(menu.get(), "btnDeco", S3_Main::DECO_NUM, at);
    velocity = 0;
    changeState(STEP_DECO_MENU);
    bringColoursBack();
  } else if (isOn(pens.get(), at)) {
    if (isPenSizeMenu()) return;
    targetId = numberedAt(pens.get(), "btnPenColor", int(S3_Main::PEN_COLORS.size()), at);
    velocity2 = 0;
    changeState(STEP_PEN_MENU);
  } else if (colorId >= 0) {
    if (isOn(currentChoco().get(), at)) {
      startPaint();
    } else {
      setPen();
      bringColoursBack();
    }
  } else if (searchTarget()) {
    changeState(STEP_MOVE);
    app->sound().PlaySE("bubble");
  }
}

void S3_Sub::bringColoursBack() {
  if (!isPenSizeMenu()) return;
  setPenMenuButton(0);
  app->sound().PlaySE("button");
}

void S3_Sub::pullOut(rt::Point onDeco) {
  auto* library = app->library();
  auto item = library ? library->createAs<rt::MovieClip>("S3_Deco") : nullptr;
  if (!item) return;
  item->gotoAndStop(1 + targetId);
  layer.add(item, onDeco);
  target = item;
  // Even when the finger is lifted in this very frame: the item then follows the next touch.
  changeState(STEP_FIRST_MOVE);
}

void S3_Sub::letGo(bool selectAgain) {
  if (!onTheChocolate(*target)) {
    if (deco) deco->removeChild(target.get());
    target = nullptr;
    app->sound().PlaySE("remove");
  } else if (!selectAgain) {
    app->sound().PlaySE("put");
  } else if (shortTouch(*app)) {
    searchTarget();
  }
  changeState(STEP_NONE);
}

bool S3_Sub::onTheChocolate(const rt::DisplayObject& item) const {
  return !item.getBounds(top.get()).intersected(S3_Main::DECO_RECT).isEmpty();
}

void S3_Sub::showGuide() {
  if (!guide) return;
  guide->setVisible(bool(target));
  if (!target) return;
  const auto& choco = currentChoco();
  guide->setPosition(choco->x() + target->x(), choco->y() + target->y());
  guide->setRotation(target->rotation());
  // The guide grows and shrinks with the item, so that a handle stays under the finger that
  // turns it; the handles themselves keep a finger's size.
  const double scale = target->scaleX();
  guide->setScaleX(scale);
  guide->setScaleY(scale);
  for (const char* name : HANDLE_NAMES)
    if (auto handle = guide->getChildByName(name)) {
      handle->setScaleX(1 / scale);
      handle->setScaleY(1 / scale);
    }
}

bool S3_Sub::releaseDeco(const std::string& id) {
  const bool resting = stateIs(STEP_NONE);
  if (id == "btnUndo") {
    if (resting) {
      if (layer.undo() == target) target = nullptr;
      app->sound().PlaySE("remove");
    }
  } else if (id == "btnRedo") {
    if (resting) {
      layer.redo();
      app->sound().PlaySE("put");
    }
  } else if (id == "btnPenMenu") {
    if (resting) {
      switchPenMenuButton();
      app->sound().PlaySE("button");
    }
  } else if (id == "btnFinish") {
    if (resting) {
      finishDeco();
      app->sound().PlaySE("done");
    }
  } else if (auto n = buttonNumber(id, "btnPenSize"); n && *n >= 0 && *n < int(S3_Main::PEN_SIZE.size())) {
    setPenSize(*n);
    if (colorId < 0) {
      setPenMenuButton(0);
      app->sound().PlaySE("button");
    } else {
      app->sound().PlaySE("tab");
    }
  } else {
    return false;
  }
  return true;
}
