// The mould from the three shapes, pouring the chocolate, cooling it under snow and turning the
// mould over: phases "mold", "cool" and "release" of S3_Sub.
#include <algorithm>

#include "framework/ButtonId.h"
#include "games/s3/S3_Sub.h"
#include "runtime/clock.h"
#include "runtime/library.h"
#include "runtime/renderer.h"
#include "utils/Interpolation.h"

namespace {

// Carries the chocolates from shape masks to finished pictures. gotoMold shades a copy of each
// mask into a cavity, pour cuts a flat coloured base out of the mask, updateCool waits, and
// showChocos shades copies of the bases for the next phases. The bases vector links these steps:
// pour fills it, the cooling leaves it alone and showChocos reads it. Each goto method sets the
// timeline, the phase and the step together, and the update methods rely on that step.
constexpr double FADE_MS = 500;
constexpr double SNOW_Y = -188;  // just above the top of the screen, in the snow's coordinates
constexpr int SNOW_EVERY = 3;    // frames

}  // namespace

// Changes picture in place and also returns the bevel alone. The filter writes to a bitmap of its
// own, because picture must still be whole when the bevel is laid over it.
rt::BitmapDataPtr S3_Sub::shade(rt::BitmapData& picture, const rt::BitmapFilter& filter) {
  auto shading = std::make_shared<rt::BitmapData>(picture.width(), picture.height());
  shading->applyFilter(picture, picture.rect(), {0, 0}, filter);
  rt::DrawOptions overlay;
  overlay.blend = rt::BlendMode::Overlay;
  picture.draw(*shading, overlay);
  return shading;
}

// ---- the mould ----

void S3_Sub::gotoMold() {
  app->mainClip()->gotoAndPlay(S3_Main::PHASE_MOLD);
  if (auto anime = part<rt::MovieClip>("moldAnime")) anime->gotoAndStop("none");
  chocos.assign(S3_Main::CHOCOLATE_NUM, nullptr);
  bases.assign(S3_Main::CHOCOLATE_NUM, nullptr);
  molds.clear();
  // The shape strip's glide is not the colour strip's: that one starts at rest.
  velocity = 0;
  for (int n = 0; n < S3_Main::CHOCOLATE_NUM; ++n) {
    // A clone, because shade draws into its argument and pour still needs the plain mask, once for
    // every pour.
    auto cavity = std::make_shared<rt::Bitmap>(shapeMask(n)->clone(), true);
    shade(*cavity->bitmapData(), *S3_Main::MOLD_FILTER());
    molds.push_back(cavity);
    if (auto slot = part<rt::Container>(cavitySlot(n))) slot->addChild(cavity);
  }
  app->changeState(S3_Main::PHASE_MOLD);
  changeState(STEP_NONE);
}

std::string S3_Sub::cavitySlot(int n) { return "moldAnime.mold.image" + std::to_string(n); }

void S3_Sub::updateMold() {
  auto menu = part("moldMenu");
  if (stateIs(STEP_NONE) && app->mouseTrigger()) {
    if (auto desc = part("moldDesc")) desc->setVisible(false);
    if (isOn(menu.get(), app->mousePos())) grabStrip();
  } else if (stateIs(STEP_MENU) && menu) {
    dragStrip(*menu);
  }
  if (menu) glideStrip(*menu);
}

bool S3_Sub::releaseMold(const std::string& id) {
  // A colour counts only when the touch has the strip in STEP_MENU and stayed a tap, so dragging
  // the strip across a button picks nothing.
  if (auto n = buttonNumber(id, "btnChoco")) {
    if (!stateIs(STEP_MENU) || !app->isTap(CSceneFrame::TapDistance::AlongPath) || *n >= int(S3_Main::COLORS.size()))
      return false;
    colorId = *n;
    if (auto menu = part<rt::MovieClip>("moldMenu")) menu->gotoAndStop(1 + colorId);
    app->sound().PlaySE("tab");
    return true;
  }
  if (auto n = buttonNumber(id, "btnPour")) {
    if (!stateIs(STEP_NONE) || *n >= S3_Main::CHOCOLATE_NUM) return false;
    pour(*n);
    app->sound().PlaySE("bubble");
    return true;
  }
  if (id == "btnNext" && stateIs(STEP_NONE)) {
    gotoCool();
    app->sound().PlaySE("change");
    return true;
  }
  return false;
}

void S3_Sub::pour(int n) {
  const rt::BitmapData& shape = *shapeMask(n);
  auto base = std::make_shared<rt::BitmapData>(shape.width(), shape.height());
  const rt::BitmapData colour(shape.width(), shape.height(), false, S3_Main::COLORS[std::size_t(colorId)]);
  // The mask's alpha cuts the opaque colour field to the outline of the shape; outside it the base
  // stays clear.
  base->copyPixels(colour, colour.rect(), {0, 0}, &shape, {0, 0}, true);
  bases[std::size_t(n)] = base;
  auto* library = app->library();
  auto clip = library ? library->createAs<rt::MovieClip>("S3_PourAnime") : nullptr;
  auto slot = part<rt::Container>(cavitySlot(n));
  if (!clip || !slot) return;
  if (auto image = clip->child<rt::Container>("image")) {
    image->removeChildren();
    // The bitmap shares base with the bases vector, so drawing into base later would show in this
    // clip too.
    image->addChild(std::make_shared<rt::Bitmap>(base, true));
  }
  // The stream that falls into the cavity, in the colour poured.
  if (auto stream = clip->child<rt::MovieClip>("stream")) stream->gotoAndStop(1 + colorId);
  // From the bottom the slot holds the art's own well, the cavity, then the pours: a fourth
  // pour takes the oldest one's place.
  if (slot->numChildren() > 3) slot->removeChildAt(2);
  // Holds the pouring clip only for now; showChocos puts the released chocolate's clip in its
  // place.
  chocos[std::size_t(n)] = clip;
  slot->addChild(clip);
  clip->gotoAndPlay(1);
  // Judged by bases, which gotoMold empties: the three cavities may be filled in any order, and
  // pouring one of them twice doesn't count for another.
  const bool all = std::all_of(bases.begin(), bases.end(), [](const auto& b) { return bool(b); });
  if (auto next = part("btnNext"); next && all) next->setVisible(true);
}

// ---- the cold ----

void S3_Sub::gotoCool() {
  app->mainClip()->gotoAndPlay(S3_Main::PHASE_COOL);
  if (auto menu = part("moldMenu")) Interpolation::create(menu, std::nullopt, std::nullopt, 0, 0, Interpolation::TIME, FADE_MS);
  shadows.clear();
  coolFrames = 0;
  app->changeState(S3_Main::PHASE_COOL);
  changeState(STEP_NONE);
}

// Ends on a release of the touch or by itself. The count is compared before it grows, so with 5 *
// 24 = 120 the first call to pass sees 121, which is the 122nd call, a little over five seconds at
// 24 frames a second.
void S3_Sub::updateCool() {
  auto snow = part<rt::Container>("snow");
  if (snow && app->frame() % SNOW_EVERY == 0)
    app->snow().create(rt::random() * 768, SNOW_Y, 1, app->snowImages(), *snow);
  // Counted here rather than by the phase's own frames, which run on under the home dialog.
  if (app->mouseRelease() || coolFrames++ > 5 * S3_Main::FPS) gotoRelease();
}

// ---- the release ----

void S3_Sub::gotoRelease() {
  app->mainClip()->gotoAndPlay(S3_Main::PHASE_RELEASE);
  if (auto anime = part<rt::MovieClip>("moldAnime")) anime->gotoAndPlay(S3_Main::PHASE_RELEASE);
  app->changeState(S3_Main::PHASE_RELEASE);
  changeState(STEP_REVERSE);
}

// Runs one step each time the mould's animation comes to rest: the first stop fills in the
// chocolates and plays on, the second moves to the selection.
void S3_Sub::updateRelease() {
  auto anime = part<rt::MovieClip>("moldAnime");
  if (!anime || anime->isPlaying()) return;
  if (stateIs(STEP_REVERSE)) {
    // Without this the animation would still be at rest in the next frame, and STEP_RELEASE would
    // end the phase at once.
    anime->play();
    showChocos();
    changeState(STEP_RELEASE);
    app->sound().PlaySE("finish");
  } else if (stateIs(STEP_RELEASE)) {
    app->mainClip()->gotoAndPlay(S3_Main::PHASE_SELECT);
    if (auto guide = part("selectGuide")) guide->setVisible(true);
    app->changeState(S3_Main::PHASE_SELECT);
    changeState(STEP_NONE);
  }
}

void S3_Sub::showChocos() {
  // Drops the pouring clips. An entry without a clip or a base stays null, so the indices still
  // match the cavities and users of chocos must check for null.
  chocos.assign(S3_Main::CHOCOLATE_NUM, nullptr);
  shadows.assign(S3_Main::CHOCOLATE_NUM, nullptr);
  for (int n = 0; n < S3_Main::CHOCOLATE_NUM; ++n) {
    auto choco = part<rt::MovieClip>("choco" + std::to_string(n));
    const auto& base = bases[std::size_t(n)];
    if (!choco || !base) continue;
    // Shading goes into a copy, which keeps the base flat in its poured colour.
    auto picture = base->clone();
    shadows[std::size_t(n)] = shade(*picture, *S3_Main::CHOCO_FILTER());
    choco->addChild(std::make_shared<rt::Bitmap>(picture, true));
    chocos[std::size_t(n)] = choco;
  }
}
