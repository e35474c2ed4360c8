// The chocolate phase: a puff opened in the window, chocolate patterns painted on it in layers
// of their own (undone and redone whole), and the puff put back among the others.
#include "framework/ClipPart.h"
#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"
#include "games/s2/S2_TowerArt.h"
#include "runtime/library.h"

using namespace s2step;

static_assert(S2_Sub::CHOCO_NUM == s2towerart::CHOCO_NUM, "the pattern strip has a tile per pattern");

namespace {

constexpr int MAX_LAYERS = 10;  // a puff's painting layers; older strokes merge into the bottom one
constexpr double PEN_INTERVAL = 4;

rt::BitmapDataPtr libraryBitmap(const rt::Library* library, const std::string& symbol) {
  return library ? library->bitmap(symbol) : nullptr;
}

DecoLayer::Setup chocolate(const rt::Library* library) {
  PaintTool::Brushes brushes;
  // Without the brush bitmap the list stays empty instead of holding a null.
  if (auto brush = libraryBitmap(library, "S2_ChocoBrush")) brushes.push_back(brush);
  return {.width = int(S2_Sub::PAINT_RECT.width),
          .height = int(S2_Sub::PAINT_RECT.height),
          .penType = PaintTool::PATTERN,
          .penInterval = PEN_INTERVAL,
          .penBrushes = brushes,
          .maxLayers = MAX_LAYERS};
}

}  // namespace

void S2_Sub::GotoChoco() {
  auto main = mainClip();
  main->gotoAndPlay(s2phase::CHOCO);
  changePhase(s2phase::CHOCO);
  changeState(NONE);
  _index = 0;
  // A new layer for each chocolate phase, so no undo steps carry over from an earlier one.
  _layer.emplace(chocolate(app->library()));
  std::vector<std::shared_ptr<rt::MovieClip>> puffs;
  _puffRects.clear();
  for (int n = 0; n < PUFF_NUM; ++n) {
    auto puff = part<rt::MovieClip>("puffs.puff" + std::to_string(n));
    // A missing puff is left out of both lists, so an index into puffs always fits the same entry
    // of _puffRects.
    if (!puff) continue;
    // Clears the chocolate of an earlier round.
    if (auto paint = puff->child<rt::Container>("paint")) paint->removeChildren();
    puffs.push_back(puff);
    // Size and place before any window stretches the puff; closeWindow restores from these.
    _puffRects.push_back({puff->x(), puff->y(), puff->width(), puff->height()});
  }
  // Sets _puffs to hold the list of clips, which openPuff and closeWindow rely on: std::get throws
  // if it holds another type.
  _puffs = std::move(puffs);
  _patterns.clear();
  // A missing pattern is still added as null, so that positions keep matching the strip's tiles.
  for (int j = 0; j < CHOCO_NUM; ++j) _patterns.push_back(libraryBitmap(app->library(), "S2_ChocoPattern" + std::to_string(j)));
  for (int n = 0; n < PUFF_NUM; ++n) {
    if (auto guide = part<rt::MovieClip>("tapGuide" + std::to_string(n))) {
      guide->gotoAndPlay(1);
      guide->setVisible(true);
    }
  }
}

void S2_Sub::UpdateChoco() {
  auto strip = part<rt::MovieClip>("chocoWindow.penMenu");
  // Runs before the steps are told apart, so the strip glides on during a stroke too.
  if (strip) glideStrip(*strip);
  if (stateIs(NONE)) {
    if (!app->mouseRelease()) return;
    const auto* puffs = std::get_if<std::vector<std::shared_ptr<rt::MovieClip>>>(&_puffs);
    if (!puffs) return;
    for (int n = 0; n < int(puffs->size()); ++n) {
      // Only the first puff hit is opened; returning at once keeps a second one under the finger
      // out of the window.
      if (isOn((*puffs)[std::size_t(n)].get(), app->mousePos())) return openPuff(n);
    }
  } else if (stateIs(WINDOW)) {
    // A touch that begins on the OK button must not also start a stroke or a scroll.
    if (!app->mouseTrigger() || pointerOn("chocoWindow.a_btnOK")) return;
    if (strip && pointerOn("chocoWindow.penMenu")) {
      // Remembers the tile now, because only the release shows whether this was a tap or a drag.
      // The zero speed stops a strip still gliding.
      _tmpIndex = itemUnder(*strip, CHOCO_NUM);
      _velocity = 0;
      hideGuide("chocoWindow.guide");
      changeState(SCROLL);
    } else if (pointerOn("chocoWindow.paintArea")) {
      startStroke();
    }
  } else if (stateIs(SCROLL)) {
    if (!strip) return;
    dragStrip(*strip, Arrows{"chocoWindow.btnRight", "chocoWindow.btnLeft"});
    if (!app->mouseRelease()) return;
    // A tap on a tile chooses its pattern, tile 2 showing strip frame 3. Anything else keeps the
    // old pattern and hands the release speed to glideStrip.
    if (_tmpIndex >= 0 && tapped()) {
      _index = _tmpIndex;
      strip->gotoAndStop(_index + 1);
      sound().PlaySE("button");
    } else {
      _velocity = app->mouseFlickVel().x;
    }
    changeState(WINDOW);
  } else if (stateIs(PAINT)) {
    if (!app->mouseRelease()) return;
    // Closes the stroke before the step returns to WINDOW, where undo and redo are accepted again.
    _layer->endStroke();
    changeState(WINDOW);
    sound().PlaySE("put");
  }
}

void S2_Sub::openPuff(int n) {
  const auto& puffs = std::get<std::vector<std::shared_ptr<rt::MovieClip>>>(_puffs);
  const auto& puff = puffs[std::size_t(n)];
  auto image = part<rt::Container>("chocoWindow.image");
  auto window = part("chocoWindow");
  // Checked before the puff is moved, so a failed opening leaves it in its place.
  if (!image || !window) return;
  image->addChild(puff);
  // The puff is stretched to the painting area, whose size the layer was also made with.
  puff->setPosition(PAINT_RECT.x, PAINT_RECT.y);
  puff->setWidth(PAINT_RECT.width);
  puff->setHeight(PAINT_RECT.height);
  window->setVisible(true);
  // Each puff has its own "paint" container, so its chocolate travels with it when the window
  // closes.
  _layer->open(puff->child<rt::Container>("paint"));
  _puffIndex = n;
  // Home is hidden for as long as the window is open; closeWindow shows it again.
  if (auto home = top->getChildByName("a_btnHome")) home->setVisible(false);
  for (int k = 0; k < PUFF_NUM; ++k) hideGuide("tapGuide" + std::to_string(k));
  changeState(WINDOW);
  sound().PlaySE("button");
}

void S2_Sub::closeWindow() {
  const auto& puffs = std::get<std::vector<std::shared_ptr<rt::MovieClip>>>(_puffs);
  const auto& puff = puffs[std::size_t(_puffIndex)];
  const rt::Rect was = _puffRects[std::size_t(_puffIndex)];
  // Back under its old parent first, since the saved position and size are in that parent's
  // coordinates.
  if (auto holder = part<rt::Container>("puffs")) holder->addChild(puff);
  puff->setWidth(was.width);
  puff->setHeight(was.height);
  puff->setPosition(was.x, was.y);
  changeState(NONE);
  if (auto window = part("chocoWindow")) window->setVisible(false);
  if (auto home = top->getChildByName("a_btnHome")) home->setVisible(true);
}

void S2_Sub::startStroke() {
  // The pattern is set before each stroke, so a change of tile takes effect from the next stroke
  // on.
  _layer->choosePattern(_patterns[std::size_t(_index)]);
  // If the layer starts no stroke, the step stays WINDOW and the guide stays up.
  if (!_layer->startStroke()) return;
  changeState(PAINT);
  hideGuide("chocoWindow.guide");
}
