// Choosing a chocolate (phase "select", the hub between decorating one and placing all three):
// the chosen one moves to the middle to be decorated and goes back to its place, decorated, when
// the child finishes.
#include "framework/ButtonId.h"
#include "games/s3/S3_Sub.h"
#include "runtime/shape.h"
#include "utils/Interpolation.h"

namespace {

constexpr double MOVE_MS = 500;
constexpr int BACK_FRAMES = int(MOVE_MS * S3_Main::FPS / 1000);

void showHome(rt::MovieClip& top, bool shown) {
  if (auto home = top.getChildByName("a_btnHome")) home->setVisible(shown);
}

}  // namespace

void S3_Sub::updateSelect() {
  if (!app->mouseTrigger()) return;
  if (auto guide = part("selectGuide")) guide->setVisible(false);
}

bool S3_Sub::releaseSelect(const std::string& id) {
  if (auto n = buttonNumber(id, "btnSelect"); n && *n >= 0 && *n < S3_Main::CHOCOLATE_NUM) {
    // A chocolate finished a moment ago is still on its way back: a new move would stop it short
    // of its place and keep it there.
    if (layer.pen() && app->getStateFrame() < BACK_FRAMES) return true;
    gotoDeco(*n);
    app->sound().PlaySE("button");
    return true;
  }
  if (id == "btnNext") {
    gotoPlace();
    app->sound().PlaySE("change");
    return true;
  }
  return false;
}

void S3_Sub::gotoDeco(int n) {
  const auto& choco = chocos[std::size_t(n)];
  if (!choco || choco->numChildren() == 0) return;
  velocity = 0;
  velocity2 = 0;
  colorId = -1;
  chocoId = n;
  target = nullptr;
  // The layer shows only within the chocolate's square. Not the chocolate's picture itself as the
  // mask: a mask is not drawn, and the chocolate would vanish while it is decorated.
  auto square = std::make_shared<rt::Shape>();
  square->graphics().beginFill(0xFFFFFFFF);
  const rt::Rect r = S3_Main::CHOCOLATE_RECT;
  square->graphics().drawRect(r.x, r.y, r.width, r.height);
  square->graphics().endFill();
  deco = std::make_shared<rt::Sprite>();
  deco->setMask(square);
  choco->addChild(square);
  choco->addChild(deco);
  layer.open(deco, {.mask = bases[std::size_t(n)], .shading = shadows[std::size_t(n)]});
  app->mainClip()->gotoAndPlay(S3_Main::PHASE_DECO);
  guide = part<rt::MovieClip>("guide");
  startPos = {choco->x(), choco->y()};
  startScale = {choco->scaleX(), choco->scaleY()};
  const rt::Rect d = S3_Main::DECO_RECT;
  Interpolation::create(choco, rt::Point{d.x, d.y}, S3_Main::DECO_SCALE, 0, 1, Interpolation::TIME, MOVE_MS);
  for (const auto& other : chocos)
    if (other && other != choco) Interpolation::create(other, std::nullopt, std::nullopt, 0, 0, Interpolation::TIME, MOVE_MS);
  setPenSize(S3_Main::DEFAULT_PEN_SIZE);
  setPenMenuButton(0);
  app->changeState(S3_Main::PHASE_DECO);
  changeState(STEP_NONE);
  showHome(*top, false);
}

void S3_Sub::finishDeco() {
  const auto& choco = currentChoco();
  if (deco) {
    // What lies outside the chocolate's square is cut off in the flattened picture, as it was
    // hidden by the mask.
    if (auto square = deco->mask()) {
      deco->setMask(nullptr);
      choco->removeChild(square.get());
    }
    layer.flatten();
    deco = nullptr;
  }
  guide = nullptr;
  target = nullptr;
  app->mainClip()->gotoAndPlay(S3_Main::PHASE_SELECT);
  Interpolation::create(choco, startPos, startScale, 0, 1, Interpolation::TIME, MOVE_MS);
  for (const auto& other : chocos)
    if (other && other != choco) Interpolation::create(other, std::nullopt, std::nullopt, 0, 1, Interpolation::TIME, MOVE_MS);
  app->changeState(S3_Main::PHASE_SELECT, true);
  changeState(STEP_NONE);
  showHome(*top, true);
}

void S3_Sub::gotoPlace() {
  app->mainClip()->gotoAndPlay(S3_Main::PHASE_PLACE);
  app->changeState(S3_Main::PHASE_PLACE);
  changeState(STEP_NONE);
}
