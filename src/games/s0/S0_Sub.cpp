/*
 * Carries out what S0_Main's frame and button code asks for: choosing a cup and a dough, baking,
 * decorating, choosing a lap design and making the picture. The cup and dough are kept as numbers
 * and shown again on the baking and decorating clips. gotoDeco() opens the decoration layer, the
 * menu methods set what a touch does, placeAt() acts on it, and flatten() closes the layer.
 * Methods that jump the main timeline do so first and look up their parts afterwards.
 */
#include "games/s0/S0_Sub.h"

#include "games/s0/S0_Art.h"
#include "framework/ClipPart.h"
#include "games/s0/S0_Main.h"
#include "games/s0/S0_States.h"
#include "runtime/library.h"
#include "utils/Interpolation.h"

namespace {

constexpr int MENU_CLOSED_FRAME = 1;

std::shared_ptr<rt::MovieClip> createClip(const rt::Library* library, const std::string& symbol) {
  return library ? library->createAs<rt::MovieClip>(symbol) : nullptr;
}

// Choices count from 0 and frames from 1: choice 0 is frame 1.
void showChoice(const std::shared_ptr<rt::MovieClip>& clip, int n) {
  if (clip) clip->gotoAndStop(n + 1);
}

// The cupcake's top: a 540 x 720 picture, one pen size, bevelled strokes, items turning by
// DECO_ROT, and no limit on layers.
DecoLayer::Setup cupcakeLayer() {
  // The bevel is a stroke filter rather than a relief; as gotoDeco() also opens the layer without
  // shading, DecoLayer's overlay step is skipped. Designated initialisers must keep the order of
  // Setup's fields.
  return {.width = S0_Main::IMAGE_RECT.width,
          .height = S0_Main::IMAGE_RECT.height,
          .penType = PaintTool::CONTINUOUS,
          .penInterval = S0_Main::BRUSH_INTERVAL,
          .penColors = {S0_Main::BRUSH_COLORS.begin(), S0_Main::BRUSH_COLORS.end()},
          .penSizes = {S0_Main::BRUSH_SIZE},
          .strokeFilters = {S0_Main::BRUSH_FILTER()},
          .turnStep = S0_Main::DECO_ROT};
}

}  // namespace

S0_Sub::S0_Sub(S0_Main& scene) : app(&scene), top(scene.top()), _layer(cupcakeLayer()) {}

S0_Sub::~S0_Sub() = default;

void S0_Sub::dispose() {}

template <class T>
std::shared_ptr<T> S0_Sub::part(const std::string& path) const {
  return partOf<T>(app ? app->mainClip() : nullptr, path);
}

// ---- choices ----

void S0_Sub::choose(const std::string& preview, const std::string& strip, const std::string& prefix, int n) {
  showChoice(part<rt::MovieClip>(preview), n);
  // The chosen button masks the highlight: the highlight shows in its shape, the button itself
  // is not drawn while it serves as a mask.
  auto menu = part<rt::Container>(strip);
  if (!menu) return;
  if (auto select = menu->getChildByName("select")) select->setMask(menu->getChildByName(prefix + std::to_string(n)));
}

void S0_Sub::changeCup(int n) {
  cupId = n;
  choose("cup", "cupMenu", "btnCup", n);
}

void S0_Sub::changeDough(int n) {
  doughId = n;
  choose("dough", "doughMenu", "btnDough", n);
}

void S0_Sub::changeLap(int n) {
  lapId = n;
  choose("cake.lap", "lapMenu", "btnLap", n);
}

// ---- baking ----

void S0_Sub::slideBakeBG(double x) {
  if (auto bg = part("bakeBG"))
    Interpolation::create(bg, rt::Point{x, BAKE_BG_Y}, std::nullopt, 0, 1, Interpolation::TIME, BAKE_BG_TIME);
}

void S0_Sub::startBake() {
  auto main = app->mainClip();
  main->gotoAndPlay("bake");
  showChoice(part<rt::MovieClip>("bake.cup.dough"), doughId);
  showChoice(part<rt::MovieClip>("bake.cup.baked"), doughId);
  showChoice(part<rt::MovieClip>("bake.cup.cup"), cupId);
  if (auto bake = part<rt::MovieClip>("bake")) bake->play();
  app->changeState(s0state::BAKE);
}

void S0_Sub::gotoDeco() {
  app->mainClip()->gotoAndPlay("deco");
  auto layer = std::make_shared<rt::Sprite>();
  if (auto deco = part<rt::Container>("cake.deco")) deco->addChild(layer);
  _layer.open(layer);
  showChoice(part<rt::MovieClip>("cake.dough"), doughId);
  showChoice(part<rt::MovieClip>("cake.cup"), cupId);
  // 800 lies past the 768 at which S0_Main's updateGame() ends the toDeco state; a target short of
  // that would not end it.
  slideBakeBG(800);
  app->changeState(s0state::TO_DECO, true);
}

// ---- the decoration menu ----

void S0_Sub::showMenuFrame(int frame) {
  for (const char* name : {"decoMenu.bg", "decoMenu.list"})
    if (auto clip = part<rt::MovieClip>(name)) clip->gotoAndStop(frame);
}

void S0_Sub::changeDecoMenu(int n) {
  // A second tap on the open menu's button closes it. After a choice the state is "deco" while
  // decoMenuId stays, so the same button opens the list again.
  if (n == decoMenuId && app->stateIs(s0state::DECO_MENU)) n = MENU_NONE;
  decoMenuId = n;
  // Menu 0 shows frame 2; -1 would give frame 1, the closed one.
  showMenuFrame(n + 2);
  if (auto list = part("decoMenu.list")) list->setX(0);
  velocity = 0;
  cream = nullptr;
  app->changeState(n >= 0 ? s0state::DECO_MENU : s0state::DECO);
}

void S0_Sub::changeDeco(int n) {
  switch (decoMenuId) {
    // Cream goes on at once at a fixed place and is dragged from there; the other choices only set
    // what the next touch places or draws.
    case MENU_CREAM:
      if (auto made = createClip(app->library(), "S0_Cream")) {
        made->gotoAndStop(n + 1);
        _layer.add(made, CREAM_POS);
        cream = made;
      }
      app->sound().PlaySE("put");
      break;
    case MENU_SPRINKLE:
    case MENU_DECO:
      _layer.restartTurns();
      decoId = n;
      app->sound().PlaySE("button");
      break;
    case MENU_PEN:
      _layer.choosePen(n);
      app->sound().PlaySE("button");
      break;
    default:
      break;
  }
  // Asked for in the release, so it wins over the "decoMenu" that the scrolling touch's release
  // asks for in the next frame.
  app->changeState(s0state::DECO);
  // Only the list closes: decoMenuId stays, since placeAt() reads it to know what to put down.
  showMenuFrame(MENU_CLOSED_FRAME);
}

// ---- decorating ----

bool S0_Sub::within(const rt::DisplayObject* part, rt::Point stagePoint) { return isOn(part, stagePoint); }

bool S0_Sub::isUpright(int n) { return s0art::isUpright(n); }

void S0_Sub::placeAt(rt::Point stagePoint) {
  if (!container || !within(part("cake.guide").get(), stagePoint)) return;
  rt::Point at = container->globalToLocal(stagePoint);
  switch (decoMenuId) {
    case MENU_CREAM:
      if (within(cream.get(), stagePoint)) app->changeState(s0state::CREAM_MOVE);
      break;
    case MENU_SPRINKLE:
    case MENU_DECO: {
      const bool sprinkle = decoMenuId == MENU_SPRINKLE;
      auto item = createClip(app->library(), sprinkle ? "S0_Sprinkle" : "S0_Deco");
      if (!item) break;
      item->gotoAndStop(decoId + 1);
      // An upright decoration goes through add(), so it neither turns nor uses up a step of the
      // turn.
      if (sprinkle || !isUpright(decoId)) {
        _layer.addTurning(item, at);
      } else {
        _layer.add(item, at);
      }
      app->sound().PlaySE("put");
      break;
    }
    case MENU_PEN:
      if (_layer.startStroke()) app->changeState(s0state::DRAW);
      break;
    default:
      break;
  }
}

void S0_Sub::endStroke() { _layer.endStroke(); }

void S0_Sub::undo() {
  _layer.undo();
  // While a cream can be dragged, undo also lets go of it and of the menu, so that the next touch
  // does not test against a cream that may be off the layer.
  if (cream) {
    cream = nullptr;
    decoMenuId = MENU_NONE;
  }
}

void S0_Sub::redo() { _layer.redo(); }

// ---- pictures ----

void S0_Sub::flatten() {
  app->mainClip()->gotoAndPlay("lap");
  changeLap(0);
  if (auto guide = part("cake.guide")) guide->setVisible(false);
  // This holds only the decorations; makePicture() later replaces it with the whole cake.
  app->keepPicture(_layer.flatten());
  cream = nullptr;
}

void S0_Sub::makePicture() {
  if (auto guide = part("cake.guide")) guide->setVisible(false);
  // picture() needs only the setup's size, so it still works after flatten() has closed the layer.
  app->keepPicture(_layer.picture(part("cake").get()));
}
