/*
 * Carries out the steps of building and decorating the cake that S1_Main calls for. A touch runs
 * through the same path each time: pick sets index, a pull method makes the piece and stores it as
 * target, a hold method moves it, and then it is dropped, flown or turned into a cream. array
 * holds the items of the strip or of the open page, and step is the tier first and the decoration
 * page later. The last putCream opens the decoration layer and the first page, so it has to come
 * before any pullDeco.
 */
#include "games/s1/S1_Sub.h"

#include <algorithm>

#include "framework/ClipPart.h"
#include "games/s1/S1_Main.h"
#include "games/s1/S1_States.h"
#include "runtime/bitmap.h"
#include "runtime/library.h"
#include "runtime/renderer.h"
#include "utils/Interpolation.h"
#include "utils/ScrollStrip.h"

namespace {

// Null when the library or the symbol is missing, so callers test the result. Frames count from 1,
// which is why they pass index + 1.
std::shared_ptr<rt::MovieClip> createClip(const rt::Library* library, const std::string& symbol, int frame) {
  auto clip = library ? library->createAs<rt::MovieClip>(symbol) : nullptr;
  if (clip) clip->gotoAndStop(frame);
  return clip;
}

rt::BitmapDataPtr libraryBitmap(const rt::Library* library, const std::string& symbol) {
  return library ? library->bitmap(symbol) : nullptr;
}

// The cake's decorations: the finished picture's size, no pen, items added as they are.
DecoLayer::Setup cakeLayer() {
  return {.width = S1_Main::IMAGE_RECT.width, .height = S1_Main::IMAGE_RECT.height};
}

}  // namespace

S1_Sub::S1_Sub(S1_Main& scene) : app(&scene), _layer(cakeLayer()) {}

template <class T>
std::shared_ptr<T> S1_Sub::part(const std::string& path) const {
  return partOf<T>(app->mainClip(), path);
}

// ---- strips and pages ----

void S1_Sub::fillStrip() {
  // array is shared with the decoration pages, so their items go first; without a strip it stays
  // empty and pick finds nothing.
  array.clear();
  auto strip = part<rt::Container>("selectMenu");
  if (!strip) return;
  for (int n = 0; n < S1_Main::SELECT_NUM; ++n)
    if (auto item = strip->getChildByName("item" + std::to_string(n))) array.push_back(item);
}

void S1_Sub::pick(rt::Point stagePoint) { index = ScrollStrip::itemAt(array, stagePoint); }

// ---- pieces ----

void S1_Sub::pullInto(const char* symbol, const char* dragState, void (S1_Sub::*hold)(rt::Point), rt::Point stagePoint) {
  // Both are fetched before anything changes: if one is missing, the scroll simply goes on. The
  // piece becomes a child of the cake, like the tier slots, so flySponge can compare their
  // positions directly.
  auto cake = part<rt::Container>("cake");
  auto piece = createClip(app->library(), symbol, index + 1);
  if (!cake || !piece) return;
  cake->addChild(piece);
  // The hold method works on target and its parent, so the piece has to be added and stored before
  // the call. It then lies under the finger from its first frame.
  target = piece;
  (this->*hold)(stagePoint);
  app->changeState(dragState);
}

void S1_Sub::pullSponge(rt::Point stagePoint) {
  pullInto("S1_CakeContainer", s1state::CAKE_MOVE, &S1_Sub::holdSponge, stagePoint);
}

void S1_Sub::pullCream(rt::Point stagePoint) {
  pullInto("S1_CreamIconContainer", s1state::CREAM_MOVE, &S1_Sub::holdCream, stagePoint);
}

void S1_Sub::pullDeco(rt::Point stagePoint) {
  auto layer = _layer.container();
  // step is the page here: item 2 of page 1 gives symbol "S1_Deco1" at frame 3.
  auto piece = createClip(app->library(), "S1_Deco" + std::to_string(step), index + 1);
  if (!layer || !piece) return;
  rt::Point at = layer->globalToLocal(stagePoint);
  _layer.add(piece, {at.x - piece->width() / 2, at.y});
  target = piece;
  app->changeState(s1state::DECO_MOVE);
}

void S1_Sub::holdSponge(rt::Point stagePoint) {
  if (!target || !target->parent()) return;
  rt::Point at = target->parent()->globalToLocal(stagePoint);
  // Centres the sponge on the finger: a piece of 200 by 100 held at (300, 300) is put at (200,
  // 250).
  target->setPosition(at.x - target->width() / 2, at.y - target->height() / 2);
}

void S1_Sub::holdCream(rt::Point stagePoint) {
  if (!target || !target->parent()) return;
  const rt::Point at = target->parent()->globalToLocal(stagePoint);
  target->setPosition(at.x, at.y);
}

bool S1_Sub::holdDeco(rt::Point stagePoint) {
  auto cake = part("cake");
  // False also when there is nothing to hold; on release the caller then treats it as off the cake
  // and drops it.
  if (!target || !target->parent() || !cake) return false;
  rt::Point at = target->parent()->globalToLocal(stagePoint);
  const double w = target->width(), h = target->height();
  target->setPosition(at.x - w / 2, at.y);
  const rt::Rect r = target->getBounds(cake.get()), area = S1_Main::DECO_RECT;
  // Both rectangles are in the cake's coordinates. Edges that merely touch do not overlap, and
  // without an overlap the piece stays free under the finger.
  const bool overlaps = r.x < area.x + area.width && r.x + r.width > area.x && r.y < area.y + area.height &&
                        r.y + r.height > area.y;
  if (!overlaps) return false;
  // The layer lies at the cake's origin: its coordinates are the cake's.
  double x = std::max(target->x(), area.x + w / 2);
  // Keeps x half a width away from both sides: with an area from 100 to 500 and a piece 60 wide, x
  // stays within 130 to 470.
  x = std::min(x, area.x + area.width - w / 2);
  double y = std::max(target->y(), area.y + h);
  // y is limited as the piece's lower edge, from one height below the area's top down to its
  // bottom.
  y = std::min(y, area.y + area.height);
  target->setPosition(x, y);
  return true;
}

void S1_Sub::dropPiece() {
  // The parent is asked for, so this works for a piece on the cake and for a decoration in the
  // layer alike.
  if (target && target->parent()) target->parent()->removeChild(target.get());
  target = nullptr;
}

// ---- the tiers ----

bool S1_Sub::flySponge() {
  auto slot = part<rt::MovieClip>("cake.cake" + std::to_string(step));
  if (!target || !slot) return false;
  const double dx = slot->x() - target->x(), dy = slot->y() - target->y();
  // Each frame covers 0.4 of the way left, so the flight slows down: from 100 px away, 60, 36,
  // 21.6, 13, 7.8, 4.7 and 2.8 remain, and the seventh frame arrives. Without the ARRIVED_PX limit
  // it would creep on towards the slot.
  target->setPosition(target->x() + dx * FLIGHT_SHARE, target->y() + dy * FLIGHT_SHARE);
  if (std::abs(slot->x() - target->x()) >= ARRIVED_PX || std::abs(slot->y() - target->y()) >= ARRIVED_PX) return false;
  if (auto shadow = part("cake.shadow")) shadow->setVisible(true);
  // The slot takes over the chosen sponge before the flying piece is removed.
  slot->gotoAndStop(index + 1);
  slot->setVisible(true);
  dropPiece();
  if (auto strip = part<rt::MovieClip>("selectMenu")) strip->gotoAndPlay("toCream");
  // The strip now offers creams; speed left from the sponges would set them coasting.
  velocity = 0;
  app->changeState(s1state::SELECT_CREAM);
  app->sound().PlaySE("put");
  return true;
}

rt::BitmapDataPtr S1_Sub::makeCream(const rt::Library* library, int tier, std::uint32_t rgb) {
  const std::string t = std::to_string(tier);
  auto mask = libraryBitmap(library, "S1_CreamMask" + t);
  if (!mask) return nullptr;
  // The top byte makes the colour opaque: 0xFFCC99 becomes 0xFFFFCC99. The copy below passes this
  // plain rectangle through the mask.
  rt::BitmapData colour(mask->width(), mask->height(), false, 0xFF000000 | rgb);
  auto cream = std::make_shared<rt::BitmapData>(mask->width(), mask->height());
  cream->copyPixels(colour, colour.rect(), {0, 0}, mask.get(), {0, 0});
  rt::DrawOptions overlay;
  overlay.blend = rt::BlendMode::Overlay;
  // The highlight is blended over the result of the shadow, so the order matters. A missing
  // shading is skipped, while a missing mask means no cream at all.
  for (const char* shading : {"S1_CreamShadow", "S1_CreamHighlight"})
    if (auto shade = libraryBitmap(library, shading + t)) cream->draw(*shade, overlay);
  return cream;
}

void S1_Sub::putCream() {
  // Keeps the lookup inside the colour table whatever pick left in index.
  const int colour = std::clamp(index, 0, S1_Main::SELECT_NUM - 1);
  auto layer = part<rt::Container>("cake.cream" + std::to_string(step));
  // If the picture or its layer is missing, only the drawing is skipped; the tier still counts and
  // play goes on.
  if (auto cream = makeCream(app->library(), step, S1_Main::CREAM_COLORS[std::size_t(colour)]); cream && layer) {
    auto shown = std::make_shared<rt::Bitmap>(cream, true);
    shown->setAlpha(0);
    layer->addChild(shown);
    Interpolation::create(shown, std::nullopt, std::nullopt, 0, 1, Interpolation::TIME, FADE_MS);
  }
  if (auto strip = part<rt::MovieClip>("selectMenu")) strip->gotoAndPlay("toCake");
  velocity = 0;
  ++step;
  // Past the last tier, changeDecoMenu turns step from the tier count into page 0.
  if (step >= S1_Main::STEP_NUM) {
    app->mainClip()->gotoAndPlay("deco");
    if (auto deco = part<rt::Container>("cake.deco")) _layer.open(deco);
    changeDecoMenu(0, true);
    app->changeState(s1state::DECO);
  } else {
    app->changeState(s1state::SELECT_CAKE);
  }
  app->sound().PlaySE("put");
}

// ---- decorating ----

void S1_Sub::changeDecoMenu(int page, bool first) {
  // With first set there is no earlier page in this round to play out.
  if (!first && menu) menu->gotoAndPlay("disappear");
  velocity = 0;
  step = page;
  menu = part<rt::MovieClip>("decoMenu" + std::to_string(page));
  if (menu) menu->gotoAndPlay("appear");
  if (auto tabs = part<rt::MovieClip>("decoMenu")) tabs->gotoAndStop(page + 1);
  array.clear();
  auto content = menu ? menu->child<rt::Container>("content") : nullptr;
  if (!content) return;
  // Stops at the first missing number, so pages may differ in length and a position in array is
  // also the item's number.
  for (int n = 0;; ++n) {
    auto item = content->getChildByName("item" + std::to_string(n));
    if (!item) break;
    array.push_back(item);
  }
}

rt::DisplayObjectPtr S1_Sub::searchTarget(const rt::Container& layer, rt::Point stagePoint) {
  const rt::Point at = layer.globalToLocal(stagePoint);
  rt::DisplayObjectPtr best;
  double bestDistance = 0;
  const auto& children = layer.children();
  // Walks from the top child down, and a later one wins only if strictly nearer; that keeps the
  // upper of two equal ones.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const auto& child = *it;
    if (!std::dynamic_pointer_cast<rt::MovieClip>(child) || !isOn(child.get(), stagePoint)) continue;
    // A decoration's y is its lower edge: at y 300 and 80 high, its middle is at 260. Squared
    // distances are enough to compare.
    const double dx = child->x() - at.x, dy = child->y() - child->height() / 2 - at.y;
    const double distance = dx * dx + dy * dy;
    if (!best || distance < bestDistance) {
      best = child;
      bestDistance = distance;
    }
  }
  return best;
}

// ---- side, background and the picture ----

void S1_Sub::stepDesign(rt::MovieClip& designs, int by) {
  const int total = designs.totalFrames();
  // Works from 0 and adds total so that the remainder is not negative: of 5 designs, back from 1
  // is (0 - 1 + 5) % 5 + 1 = 5, and on from 5 is 1.
  designs.gotoAndStop((designs.currentFrame() - 1 + by + total) % total + 1);
}

// The scene keeps the picture because this object is replaced at the next "desc".
void S1_Sub::makePicture() { app->keepPicture(_layer.picture(part("cake").get())); }
