// The tower phase: the three painted puffs, each a small picture now, dragged into the tower's
// slots, a level at a time, until all fifteen hold one.
#include "framework/ClipPart.h"
#include "games/s2/S2_Main.h"
#include "games/s2/S2_PlacePuff.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"
#include "games/s2/S2_TowerArt.h"
#include "runtime/renderer.h"

using namespace s2step;

// Turns the painted clips into small bitmaps and lets the player drop copies of them into numbered
// slots. GotoPlace swaps the clips in _puffs for bitmaps, UpdatePlace picks one and carries it,
// and dropPuff puts it in a slot and moves the level on. GotoPlace has to run first, since the
// other two read the bitmap alternative of _puffs.
static_assert(S2_Sub::PLACE_PUFFS == s2towerart::PLACE_PUFFS, "the tower's art opens the slots of each level");
static_assert(S2_Sub::TOWER_PUFF_NUM == S2_Sub::PLACE_PUFFS.back());

namespace {

// The puff under the finger hangs with its middle there: its origin is its bottom middle.
constexpr double HOLD_BELOW = S2_Sub::PUFF_RECT.height / 2;

}  // namespace

void S2_Sub::GotoPlace() {
  _puffRects.clear();
  _patterns.clear();
  _layer.reset();
  _tmpIndex = 0;
  mainClip()->gotoAndPlay(s2phase::PLACE);
  changePhase(s2phase::PLACE, true);
  changeState(NONE, true);
  std::vector<rt::BitmapDataPtr> pictures;
  if (const auto* clips = std::get_if<std::vector<std::shared_ptr<rt::MovieClip>>>(&_puffs)) {
    // The painting size down to the tower's, the same both ways (150 / 454).
    const double k = PUFF_RECT.width / PAINT_RECT.width;
    rt::DrawOptions scaled;
    scaled.matrix = rt::Matrix::scaling(k, k);
    for (const auto& puff : *clips) {
      auto picture = std::make_shared<rt::BitmapData>(int(PUFF_RECT.width), int(PUFF_RECT.height));
      picture->draw(*puff, scaled);
      pictures.push_back(picture);
    }
  }
  // Switches _puffs to its bitmap alternative and destroys the vector that clips points to, so it
  // must follow the loop.
  _puffs = pictures;
  for (int n = 0; n < int(pictures.size()); ++n)
    if (auto choice = part<S2_PlacePuff>("placePuff" + std::to_string(n))) choice->Change(pictures[std::size_t(n)]);
}

void S2_Sub::UpdatePlace() {
  const rt::Point at = app->mousePos();
  if (stateIs(NONE)) {
    if (!app->mouseTrigger()) return;
    const auto* pictures = std::get_if<std::vector<rt::BitmapDataPtr>>(&_puffs);
    for (int n = 0; pictures && n < int(pictures->size()); ++n) {
      if (!pointerOn("placePuff" + std::to_string(n))) continue;
      _index = n;
      _target = S2_PlacePuff::create(app->library(), (*pictures)[std::size_t(n)]);
      if (!_target) return;
      _target->setPosition(at.x, at.y + HOLD_BELOW);
      mainClip()->addChild(_target);
      hideGuide("swipeGuide3");
      changeState(MOVE);
      return;
    }
  } else if (stateIs(MOVE)) {
    if (_target) _target->setPosition(at.x, at.y + HOLD_BELOW);
    if (app->mouseRelease()) dropPuff();
  }
}

// std::get throws unless _puffs holds bitmaps. UpdatePlace enters MOVE only after finding a
// picture in that list, which also keeps _index in range.
void S2_Sub::dropPuff() {
  const auto& pictures = std::get<std::vector<rt::BitmapDataPtr>>(_puffs);
  const int open = PLACE_PUFFS[std::size_t(_tmpIndex)];
  auto slot = [this](int s) { return part<S2_PlacePuff>("placeImage.item" + std::to_string(s)); };
  // The lowest-numbered open slot under the finger wins, and a filled slot takes the new picture.
  // A drop beside the slots changes none.
  for (int s = 0; s < open; ++s) {
    auto puff = slot(s);
    if (!puff || !isOn(puff.get(), app->mousePos())) continue;
    puff->Change(pictures[std::size_t(_index)]);
    sound().PlaySE("put");
    break;
  }
  if (_target && _target->parent()) _target->parent()->removeChild(_target.get());
  _target = nullptr;
  changeState(NONE);
  auto ok = part("a_btnOK");
  // Once the button shows, puffs can still be swapped, but the level and the closing sound stay as
  // they are.
  if (!ok || ok->visible()) return;
  for (int s = 0; s < open; ++s)
    if (auto puff = slot(s); !puff || !puff->bmpData()) return;
  ++_tmpIndex;
  if (auto tower = part<rt::MovieClip>("placeImage")) tower->gotoAndStop(1 + _tmpIndex);
  if (_tmpIndex < int(PLACE_PUFFS.size())) return;
  // Later drops index PLACE_PUFFS with this again: with 3 entries, 3 would lie past the end, so it
  // goes back to 2.
  _tmpIndex = int(PLACE_PUFFS.size()) - 1;
  ok->setVisible(true);
  sound().PlaySE("finish");
}
