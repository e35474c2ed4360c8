// The cupcake game of scene "main": S0_Main's frame and buttons while the child chooses a cup and
// a dough, bakes, decorates, chooses a lap design and saves the picture.
#include "framework/ButtonId.h"
#include "framework/ClipPart.h"
#include "games/s0/S0_Main.h"
#include "games/s0/S0_States.h"
#include "games/s0/S0_Sub.h"
#include "runtime/clock.h"
#include "utils/ScrollStrip.h"

namespace {

using namespace s0state;

constexpr double VIEW_WIDTH = 768;  // the strips', the oven's and the confetti's screen
constexpr double LIST_WIDTH = 648;  // the decoration list's window
constexpr double ARROW_PUSH = 62;
constexpr double ARROW_Y = 310;
constexpr double ARROW_Y_PEN = 484;
constexpr double PAPER_Y = -188;  // the top of the stage in the scene's coordinates

// The strips of choices slow before they move, the decoration list after. All of them share the
// game state's one speed, so that a strip still gliding hands its speed on to the next.
constexpr ScrollStrip CHOICES(VIEW_WIDTH, ScrollStrip::Slowing::BeforeMove);
constexpr ScrollStrip DECO_LIST(LIST_WIDTH, ScrollStrip::Slowing::AfterMove);

// A strip of choices: its resting and scrolling states, its part, its buttons and what a tap on
// one of them does.
struct Strip {
  const char* rest;
  const char* scroll;
  const char* part;
  const ScrollStrip* motion;
  const char* prefix;
  void (S0_Sub::*choose)(int);
  const char* sound;  // of the choice; a decoration sounds by what it is
};

constexpr Strip STRIPS[] = {
    {CUP, CUP_MENU, "cupMenu", &CHOICES, "btnCup", &S0_Sub::changeCup, "button"},
    {DOUGH, DOUGH_MENU, "doughMenu", &CHOICES, "btnDough", &S0_Sub::changeDough, "button"},
    {LAP, LAP_MENU, "lapMenu", &CHOICES, "btnLap", &S0_Sub::changeLap, "button"},
    {DECO_MENU, DECO_SCROLL, "decoMenu.list", &DECO_LIST, "btnDeco", &S0_Sub::changeDeco, nullptr},
};
const Strip& CUP_STRIP = STRIPS[0];
const Strip& DOUGH_STRIP = STRIPS[1];
const Strip& LAP_STRIP = STRIPS[2];
const Strip& DECO_STRIP = STRIPS[3];

}  // namespace

const std::shared_ptr<rt::BevelFilter>& S0_Main::BRUSH_FILTER() {
  static const auto filter =
      std::make_shared<rt::BevelFilter>(8, 45, 0xFFFFFF, 0.1, 0x000000, 0.1, 8, 8, 1, 1, false);
  return filter;
}

void S0_Main::bindLibrary(rt::Library& library) {
  // The bake animation's frame 68: the dough starts to rise.
  library.registerAction("S0_BakeScene.rise", [](rt::MovieClip& bake) {
    if (auto cup = bake.child<rt::MovieClip>("cup")) cup->gotoAndPlay("action");
  });
}

S0_Main::S0_Main(std::shared_ptr<rt::MovieClip> clip)
    : SubGame(std::move(clip)), _parPaper(90, 30, 6, 10, 0, 12, CVector2D(0, 0), 128, 192, 1, 1, 1, 1, true) {
  if (library())
    for (const char* name : {"P_Paper0", "P_Paper1"})
      if (auto image = library()->bitmap(name)) _papers.push_back(image);
}

S0_Main::~S0_Main() {
  if (_sub) _sub->dispose();
}

std::shared_ptr<rt::MovieClip> S0_Main::mainClip() const { return top()->child<rt::MovieClip>("main"); }

// ---- scenes ----

void S0_Main::onSceneChanged(const std::string& newScene, const std::string& previousScene) {
  SubGameShell::onSceneChanged(newScene, previousScene);
  if (newScene == SCENE_DESC) {
    _sub = std::make_unique<S0_Sub>(*this);
  } else if (newScene == SCENE_MAIN) {
    showBackdrop(false);
    if (!_sub) _sub = std::make_unique<S0_Sub>(*this);
    changeState(CUP);
    _sub->changeCup(0);
  }
}

void S0_Main::onSceneEnd(const std::string& scene, const std::string& nextScene) {
  SubGameShell::onSceneEnd(scene, nextScene);
  if (scene != SCENE_MAIN) return;
  showBackdrop(true);
  if (_sub) {
    _sub->dispose();
    _sub.reset();
  }
}

rt::BitmapDataPtr S0_Main::saveImage() const { return _saveImage; }

// ---- per frame ----

namespace {

// Resting: a touch that begins on the strip starts a scroll; the strip coasts and slows.
void coast(S0_Main& scene, S0_Sub& sub, const Strip& strip) {
  auto part = partOf(scene.mainClip(), strip.part);
  if (!part) return;
  if (scene.mouseTrigger() && isOn(part.get(), scene.mousePos())) scene.changeState(strip.scroll);
  strip.motion->coast(*part, sub.velocity);
}

// Scrolling: the strip follows the finger; let go, it keeps the flick's speed.
void scroll(S0_Main& scene, S0_Sub& sub, const Strip& strip) {
  if (auto part = partOf(scene.mainClip(), strip.part)) strip.motion->follow(*part, scene.mouseVel().x);
  if (scene.mouseRelease()) {
    sub.velocity = scene.mouseFlickVel().x;
    scene.changeState(strip.rest);
  }
}

void placeArrows(S0_Main& scene, const S0_Sub& sub, const rt::Container& menu) {
  auto list = menu.getChildByName("list");
  const double y = sub.decoMenuId == S0_Sub::MENU_PEN ? ARROW_Y_PEN : ARROW_Y;
  const bool open = !scene.stateIs(DECO);
  if (auto right = menu.getChildByName("right")) {
    right->setY(y);
    right->setVisible(open && list && DECO_LIST.moreRight(*list));
  }
  if (auto left = menu.getChildByName("left")) {
    left->setY(y);
    left->setVisible(open && list && DECO_LIST.moreLeft(*list));
  }
}

}  // namespace

void S0_Main::updateGame() {
  auto main = mainClip();
  if (!_sub || !main) return;
  S0_Sub& s = *_sub;
  auto bakeBG = main->getChildByName("bakeBG");

  if (stateIs(CUP)) {
    coast(*this, s, CUP_STRIP);
  } else if (stateIs(CUP_MENU)) {
    scroll(*this, s, CUP_STRIP);
  } else if (stateIs(DOUGH)) {
    coast(*this, s, DOUGH_STRIP);
  } else if (stateIs(DOUGH_MENU)) {
    scroll(*this, s, DOUGH_STRIP);
  } else if (stateIs(TO_BAKE)) {
    if (!bakeBG || bakeBG->x() <= 0) s.startBake();
  } else if (stateIs(BAKE)) {
    auto bake = main->child<rt::MovieClip>("bake");
    if (!bake || !bake->isPlaying()) s.gotoDeco();
  } else if (stateIs(TO_DECO)) {
    if (!bakeBG || bakeBG->x() >= VIEW_WIDTH) changeState(DECO);
  } else if (stateIs(DECO)) {
    if (mouseTrigger()) s.placeAt(mousePos());
  } else if (stateIs(CREAM_MOVE)) {
    if (s.cream) s.cream->setPosition(s.cream->x() + mouseVel().x, s.cream->y() + mouseVel().y);
    if (mouseRelease()) {
      changeState(DECO);
      sound().PlaySE("put");
    }
  } else if (stateIs(DRAW)) {
    if (mouseRelease()) {
      s.endStroke();
      changeState(DECO);
    }
  } else if (stateIs(DECO_MENU)) {
    coast(*this, s, DECO_STRIP);
  } else if (stateIs(DECO_SCROLL)) {
    scroll(*this, s, DECO_STRIP);
  }

  if (stateIs(LAP)) {
    coast(*this, s, LAP_STRIP);
  } else if (stateIs(LAP_MENU)) {
    scroll(*this, s, LAP_STRIP);
  } else if (stateIs(FINISH)) {
    if (frame() % 2 == 0) dropConfetti();
  }

  if (auto menu = main->child<rt::Container>("decoMenu")) placeArrows(*this, s, *menu);
}

void S0_Main::dropConfetti() {
  auto paper = mainClip()->child<rt::Container>("paper");
  if (paper && !_papers.empty()) _parPaper.create(rt::random() * VIEW_WIDTH, PAPER_Y, 1, _papers, *paper);
}

// ---- buttons ----

bool S0_Main::homeAllowed() { return !stateIs(DECO_MENU) && !stateIs(DECO_SCROLL); }

bool S0_Main::gameButtonRelease(CButton& button) {
  if (!_sub) return false;
  S0_Sub& s = *_sub;
  const std::string& id = button.id();
  if (id == "btnNext") return releaseNext();
  if (id == "btnSave") {
    if (!stateIs(FINISH)) return false;
    s.makePicture();
    changeScene(SCENE_ALBUM);
    sound().PlaySE("change");
    return true;
  }
  if (id == "btnUndo" || id == "btnRedo") {
    if (!stateIs(DECO)) return false;
    if (id == "btnUndo") {
      s.undo();
    } else {
      s.redo();
    }
    sound().PlaySE("do");
    return true;
  }
  if (id == "right" || id == "left") {
    if (!stateIs(DECO_MENU) && !stateIs(DECO_SCROLL)) return false;
    s.velocity = id == "right" ? -ARROW_PUSH : ARROW_PUSH;
    changeState(DECO_MENU, true);
    return true;
  }
  if (auto m = buttonNumber(id, "btnMenu")) {
    if (!stateIs(DECO) && !stateIs(DECO_MENU)) return false;
    s.changeDecoMenu(*m);
    sound().PlaySE("button");
    return true;
  }
  return releaseChoice(id);
}

bool S0_Main::releaseNext() {
  S0_Sub& s = *_sub;
  if (stateIs(CUP)) {
    mainClip()->gotoAndPlay("dough");
    s.changeDough(0);
    changeState(DOUGH, true);
    sound().PlaySE("change");
  } else if (stateIs(DOUGH)) {
    s.slideBakeBG(0);
    changeState(TO_BAKE);
    sound().PlaySE("change");
  } else if (stateIs(BAKE)) {
    s.gotoDeco();
    sound().PlaySE("change");
  } else if (stateIs(DECO)) {
    s.flatten();
    changeState(LAP, true);
    sound().PlaySE("change");
  } else if (stateIs(LAP)) {
    mainClip()->gotoAndPlay("finish");
    changeState(FINISH, true);
    sound().PlaySE("finish");
  } else {
    return false;
  }
  return true;
}

// A choice in a strip or the decoration list counts only as a tap, its path back and forth
// counted: a longer or farther touch was a scroll.
bool S0_Main::releaseChoice(const std::string& id) {
  for (const Strip& strip : STRIPS) {
    auto n = buttonNumber(id, strip.prefix);
    if (!n) continue;
    if (!stateIs(strip.scroll) || !isTap(TapDistance::AlongPath)) return false;
    (_sub.get()->*strip.choose)(*n);
    if (strip.sound) sound().PlaySE(strip.sound);
    return true;
  }
  return false;
}
