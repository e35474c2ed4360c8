// The cake game of scene "main": S1_Main's frame and buttons while the child builds three tiers
// of sponge and cream, decorates the cake, chooses its side design and background, and saves it.

#include "framework/ButtonId.h"
#include "framework/ClipPart.h"
#include "games/s1/S1_Main.h"
#include "games/s1/S1_States.h"
#include "games/s1/S1_Sub.h"
#include "utils/Interpolation.h"
#include "utils/ScrollStrip.h"

namespace {

using namespace s1state;

constexpr double FLICK = 10;  // a release faster than this steps the designs
constexpr double CRACKER_FADE_MS = 500;

// The strip and the decoration pages glide across the screen, slowing after each move.
constexpr ScrollStrip STRIP(768, ScrollStrip::Slowing::AfterMove);

}  // namespace

// Defined here with the destructor because S1_Sub is a complete type only in this source: the
// header just forward-declares it, and the unique_ptr member needs the full type to delete it.
S1_Main::S1_Main(std::shared_ptr<rt::MovieClip> clip) : SubGame(std::move(clip)) {}

S1_Main::~S1_Main() = default;

std::shared_ptr<rt::MovieClip> S1_Main::mainClip() const { return top()->child<rt::MovieClip>("main"); }

rt::BitmapDataPtr S1_Main::saveImage() const { return _saveImage; }

// ---- scenes ----

void S1_Main::onSceneChanged(const std::string& newScene, const std::string& previousScene) {
  SubGameShell::onSceneChanged(newScene, previousScene);
  if (newScene == SCENE_DESC) {
    _sub = std::make_unique<S1_Sub>(*this);
  } else if (newScene == SCENE_MAIN) {
    // Paired with onSceneEnd, which shows the backdrop again when "main" ends.
    showBackdrop(false);
    if (!_sub) _sub = std::make_unique<S1_Sub>(*this);
    // step counts tiers while building and holds the page number while decorating, so a state kept
    // from an earlier round has to go back to tier 0. fillStrip below likewise replaces a
    // decoration page's items in array with the strip's.
    _sub->step = 0;
    changeState(SELECT_DESC);
    _sub->fillStrip();
  }
}

void S1_Main::onSceneEnd(const std::string& scene, const std::string& nextScene) {
  SubGameShell::onSceneEnd(scene, nextScene);
  // The game state stays until the next how-to pages make a new one; the album takes the picture
  // from saveImage.
  if (scene == SCENE_MAIN) showBackdrop(true);
}

// ---- per frame ----

void S1_Main::updateGame() {
  if (!_sub || !mainClip()) return;
  // Has to run before the dialog test, which ends the frame while the home question is open.
  fadeCrackersAtTheirEnd();
  // Strips, pages, drags and flights wait for the home dialog's answer.
  if (homeDialog().asking()) return;
  updateBuilding();
  updateDecorating();
  for (auto [state, designs, guide] : {std::tuple{SIDE, "cake.side", "sideGuide"}, std::tuple{BG, "cake.bg", "bgGuide"}}) {
    // A release in the state's first frame is ignored, so the one that ended the step before
    // cannot also turn a design.
    if (!stateIs(state) || !mouseRelease() || getStateFrame() < 1) continue;
    if (auto hint = mainClip()->childAt<rt::MovieClip>(guide)) {
      hint->stop();
      hint->setVisible(false);
    }
    auto clip = mainClip()->childAt<rt::MovieClip>(designs);
    // The designs follow the finger: with FLICK at 10, a release at 12 goes back one, at -12 goes
    // on one, and at 10 or -10 changes nothing. The guide goes away on the release in either case.
    if (clip && mouseFlickVel().x > FLICK) S1_Sub::stepDesign(*clip, -1);
    if (clip && mouseFlickVel().x < -FLICK) S1_Sub::stepDesign(*clip, 1);
  }
}

void S1_Main::updateBuilding() {
  S1_Sub& s = *_sub;
  auto strip = mainClip()->childAt<rt::DisplayObject>("selectMenu");
  if (!strip) return;
  const rt::Point at = mousePos();
  const bool touched = mouseTrigger() && isOn(strip.get(), at);
  // The first touch on the strip takes the hint away and starts the scroll at once. SELECT_DESC
  // does not come back after that: a scroll that pulls nothing out ends in SELECT_CAKE.
  if (stateIs(SELECT_DESC)) {
    if (!touched) return;
    if (auto hint = mainClip()->childAt<rt::MovieClip>("selectDesc")) {
      hint->stop();
      hint->setVisible(false);
    }
    s.pick(at);
    changeState(CAKE_SCROLL);
  } else if (stateIs(SELECT_CAKE) || stateIs(SELECT_CREAM)) {
    STRIP.coast(*strip, s.velocity);
    if (!touched) return;
    // The item has to be known before the scroll begins, since the scroll state pulls out whatever
    // index names; -1 lets the strip scroll but yields no piece.
    s.pick(at);
    changeState(stateIs(SELECT_CAKE) ? CAKE_SCROLL : CREAM_SCROLL);
  } else if (stateIs(CAKE_SCROLL) || stateIs(CREAM_SCROLL)) {
    const bool sponges = stateIs(CAKE_SCROLL);
    STRIP.follow(*strip, mouseVel().x);
    // The release is tested first, so a finger lifted above the strip in this same frame ends the
    // scroll without pulling a piece out. The flick speed is kept for coast to use up in the
    // select state.
    if (mouseRelease()) {
      s.velocity = mouseFlickVel().x;
      changeState(sponges ? SELECT_CAKE : SELECT_CREAM);
    } else if (s.index >= 0 && ScrollStrip::above(*strip, at)) {
      if (sponges) {
        s.pullSponge(at);
      } else {
        s.pullCream(at);
      }
    }
  } else if (stateIs(CAKE_MOVE) || stateIs(CREAM_MOVE)) {
    // The piece is moved before the release is looked at, so a sponge starts its flight from the
    // finger's last place.
    const bool sponge = stateIs(CAKE_MOVE);
    if (sponge) {
      s.holdSponge(at);
    } else {
      s.holdCream(at);
    }
    if (!mouseRelease()) return;
    // Letting go anywhere above the strip counts as placing the piece; it need not be near the
    // tier. A sponge stays as target for its flight, while a cream piece is removed at once,
    // because putCream builds the cream from index and not from the piece.
    if (ScrollStrip::above(*strip, at)) {
      if (sponge) {
        changeState(CAKE_PUT);
      } else {
        s.dropPiece();
        s.putCream();
      }
      return;
    }
    // Let go over the strip, the piece is thrown away. step is unchanged, so the child chooses
    // again for the same tier.
    s.dropPiece();
    changeState(sponge ? SELECT_CAKE : SELECT_CREAM);
    sound().PlaySE("remove");
  } else if (stateIs(CAKE_PUT)) {
    // Called once a frame; on arrival flySponge itself moves on to SELECT_CREAM.
    s.flySponge();
  }
}

void S1_Main::updateDecorating() {
  S1_Sub& s = *_sub;
  // menu is null until putCream opens the first page after the last tier.
  if (!s.menu) return;
  const rt::Point at = mousePos();
  if (stateIs(DECO)) {
    STRIP.coast(*s.menu, s.velocity);
    if (!mouseTrigger()) return;
    if (auto hint = mainClip()->childAt<rt::MovieClip>("decoGuide")) {
      hint->stop();
      hint->setVisible(false);
    }
    // The page is tested before the cake, so a touch where both lie scrolls the page and does not
    // grab a decoration behind it.
    if (isOn(s.menu.get(), at)) {
      s.pick(at);
      changeState(DECO_SCROLL);
    } else if (auto layer = mainClip()->childAt<rt::Container>("cake.deco")) {
      s.target = S1_Sub::searchTarget(*layer, at);
      // A touch that hits no decoration leaves the state at DECO.
      if (s.target) changeState(DECO_MOVE);
    }
  } else if (stateIs(DECO_SCROLL)) {
    STRIP.follow(*s.menu, mouseVel().x);
    // Tested before the release: a decoration pulled out in the releasing frame is still dragged
    // until the next release.
    if (s.index >= 0 && ScrollStrip::above(*s.menu, at)) s.pullDeco(at);
    if (mouseRelease()) {
      s.velocity = mouseFlickVel().x;
      changeState(DECO);
    }
  } else if (stateIs(DECO_MOVE)) {
    const bool onCake = s.holdDeco(at);
    if (!mouseRelease()) return;
    if (onCake) {
      // Only the drag ends here: the decoration is already a child of the layer and stays there.
      // dropPiece would take it off the cake.
      s.target = nullptr;
    } else {
      s.dropPiece();
    }
    changeState(DECO);
    sound().PlaySE(onCake ? "put" : "remove");
  }
}

void S1_Main::fadeCrackersAtTheirEnd() {
  if (!stateIs(FINISH)) return;
  auto right = mainClip()->child<rt::MovieClip>("crackerR");
  // The right cracker's last frame is the signal for both to fade. Moving on to FINISHED makes
  // this happen once; staying in FINISH would start new fades in each later frame.
  if (!right || right->currentFrame() != right->totalFrames()) return;
  for (const char* name : {"crackerL", "crackerR"})
    if (auto cracker = mainClip()->getChildByName(name))
      Interpolation::create(cracker, std::nullopt, std::nullopt, 0, 0, Interpolation::TIME, CRACKER_FADE_MS);
  changeState(FINISHED);
}

// ---- buttons ----

bool S1_Main::gameButtonRelease(CButton& button) {
  if (!_sub) return false;
  const std::string& id = button.id();
  if (id == "btnNext") return releaseNext();
  if (id == "btnRight" || id == "btnLeft") {
    // Outside SIDE and BG there is no clip to step, so the arrows do nothing and report false.
    const char* designs = stateIs(SIDE) ? "cake.side" : stateIs(BG) ? "cake.bg" : nullptr;
    auto clip = designs ? mainClip()->childAt<rt::MovieClip>(designs) : nullptr;
    if (!clip) return false;
    S1_Sub::stepDesign(*clip, id == "btnRight" ? 1 : -1);
    sound().PlaySE("button");
    return true;
  }
  if (auto page = buttonNumber(id, "btnMenu")) {
    // Tabs work only at rest: a change of page replaces menu, array and step, which a scroll or a
    // drag in progress still reads.
    if (!stateIs(DECO)) return false;
    _sub->changeDecoMenu(*page);
    sound().PlaySE("tab");
    return true;
  }
  return false;
}

// Moves from one resting state to the next. During building, a page scroll or a decoration drag it
// changes nothing and returns false, so a held piece cannot be left behind.
bool S1_Main::releaseNext() {
  auto main = mainClip();
  if (stateIs(DECO)) {
    main->gotoAndPlay("side");
    changeState(SIDE);
    sound().PlaySE("change");
  } else if (stateIs(SIDE)) {
    // The cake glides to the clip's origin while the background step opens.
    if (auto cake = main->getChildByName("cake"))
      Interpolation::create(cake, rt::Point{0, 0}, std::nullopt, 0, 1, Interpolation::TIME, S1_Sub::FADE_MS);
    main->gotoAndPlay("bg");
    changeState(BG, true);
    sound().PlaySE("change");
  } else if (stateIs(BG)) {
    main->gotoAndPlay("finish");
    changeState(FINISH, true);
    sound().PlaySE("finish");
  } else if (stateIs(FINISH) || stateIs(FINISHED)) {
    // Drawn before the scene changes, since the cake is looked up in scene "main" and the album
    // reads the result from saveImage. FINISH is accepted too, so the child need not wait for the
    // crackers to end.
    _sub->makePicture();
    changeScene(SCENE_ALBUM);
    sound().PlaySE("change");
  } else {
    return false;
  }
  return true;
}
