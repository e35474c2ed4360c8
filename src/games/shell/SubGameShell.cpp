#include "games/shell/SubGameShell.h"

#include <cctype>

#include "core/OnlineSharing.h"
#include "service/ContestEnd.h"
#include "framework/CAppBase.h"
#include "media/WebViewer.h"
#include "runtime/browser.h"
#include "runtime/library.h"
#include "runtime/stage.h"
#include "runtime/text_field.h"
#include "service/Contest.h"
#include "utils/ScrollStrip.h"

namespace {

constexpr const char* STATE_NONE = "none";
constexpr const char* STATE_CONTEST = "contest";
constexpr int TAP_IMAGES = 8;
// The how-to pages: one strip that glides where it is let go, or pages that snap.
constexpr ScrollStrip DESC_STRIP(SubGameShell::DESC_WIDTH, ScrollStrip::Slowing::AfterMove);
constexpr ScrollStrip DESC_PAGES({0, SubGameShell::DESC_WIDTH, SubGameShell::DESC_NUM, SubGameShell::SCROLL_SPEED});

// "ovenFinish" of sub-game 2 is the library's sound S2_OvenFinish.
std::string soundSymbol(int index, std::string id) {
  id[0] = char(std::toupper(static_cast<unsigned char>(id[0])));
  return std::string("S").append(std::to_string(index)).append("_").append(id);
}

std::vector<rt::BitmapDataPtr> tapImages(const rt::Library* library, int index) {
  std::vector<rt::BitmapDataPtr> images;
  if (library)
    for (int k = 0; k < TAP_IMAGES; ++k)
      if (auto image = library->bitmap(std::string("S").append(std::to_string(index)).append("_Circle").append(std::to_string(k))))
        images.push_back(image);
  return images;
}


}  // namespace

SubGameShell::SubGameShell(std::shared_ptr<rt::MovieClip> clip, const SubGameTable& table)
    : SubScene(std::move(clip)),
      _table(table),
      _circles(tapImages(library(), table.index)),
      _parTap(table.tapEmitter.direction, table.tapEmitter.spread, table.tapEmitter.minSpeed,
              table.tapEmitter.maxSpeed, table.tapEmitter.minStart, table.tapEmitter.maxStart,
              CVector2D(0, 0), table.tapEmitter.minLife, table.tapEmitter.maxLife,
              table.tapEmitter.scaleS, table.tapEmitter.scaleE, table.tapEmitter.alphaS,
              table.tapEmitter.alphaE) {}

SubGameShell::~SubGameShell() = default;

// The application that opened the sub-game (the one application frame, which puts the sub-game's
// clip into its root) shares its record with it; the game reaches it only through appSub().
void SubGameShell::registerScene(std::shared_ptr<SubScene> scene) {
  Sub& shared = CAppBase::instance()->sub();
  scene->joinApp(shared);
  shared.scene = std::move(scene);
}

// After the frame object is built and registered: the gallery client, the contest client's
// sub-game, the sounds and their music.
void SubGameShell::start() {
  _platebook = std::make_unique<Platebook>(
      _table.tableName, _table.albumCount, _table.socialNum,
      [this](Platebook& client, const std::string& event, const rt::Value& data) {
        hPlatebook(client, event, data);
      },
      _table.imageSuffix, _table.thumbnailSuffix, _table.galleryThumbnailScale, false);
  Contest::InitSub(_table.tableName);
  _sound = std::make_unique<SoundManager>(node());
  for (const char* id : _table.soundIds) _sound->SetByClassName(id, soundSymbol(_table.index, id));
  _sound->PlayBGM("bgm", 2);
}

// ---- scenes ----

void SubGameShell::onSceneChanged(const std::string& newScene, const std::string& previousScene) {
  _gallery.sceneChanged(newScene);
  if (newScene == SCENE_ALBUM) _album.enter(previousScene);
  if (newScene == SCENE_TITLE) {
    changeState(STATE_NONE, true);
    // Offline, the house ads have nothing to show: their list is never fetched.
    if (auto ad = part("mcAd")) ad->setVisible(OnlineSharing::reachable());
    UpdateContestButton();
  } else if (newScene == SCENE_DESC) {
    _descIndex = 0;
    _descVel = 0;
  }
}

void SubGameShell::UpdateContestButton() {
  auto bubble = part<rt::MovieClip>("btnContest");
  if (!bubble) return;
  const rt::Value& list = Contest::contestList();
  if (list.isNullOrUndefined() || !OnlineSharing::reachable()) {
    bubble->setVisible(false);
  } else if (Contest::isHeld()) {
    bubble->gotoAndStop(1);
    if (auto msg = bubble->child<rt::TextField>("msg")) msg->setText(contestEndText());
    bubble->setVisible(true);
  } else if (list.size() == 0) {
    bubble->setVisible(false);
  } else {
    bubble->gotoAndStop(2);
    bubble->setVisible(true);
  }
}

void SubGameShell::onSceneEnd(const std::string& scene, const std::string& /*nextScene*/) {
  _gallery.sceneEnded(scene);
}

void SubGameShell::hPlatebook(Platebook& /*client*/, const std::string& event, const rt::Value& data) {
  showProcessing(false);
  if (scene() == SCENE_ALBUM) _album.hPlatebook(event);
  _gallery.hPlatebook(event, data);
}

void SubGameShell::showBackdrop(bool shown) {
  if (auto backdrop = part("background")) backdrop->setVisible(shown);
}

bool SubGameShell::processing() const {
  auto indicator = part("processing");
  return indicator && indicator->visible();
}

void SubGameShell::showProcessing(bool shown) {
  if (auto indicator = part("processing")) indicator->setVisible(shown);
  if (auto stop = part("processing.btnStop")) stop->setVisible(false);
  _processingFrames = 0;
}

void SubGameShell::offerStopWhenLong() {
  if (!processing() || ++_processingFrames != STOP_OFFERED_AFTER) return;
  if (auto stop = part("processing.btnStop")) stop->setVisible(true);
}

// ---- per frame ----

void SubGameShell::main() {
  if (scene() != SCENE_MAIN) emitTapBurst();
  offerStopWhenLong();
  if (scene() == SCENE_INIT) {
    changeScene(SCENE_TITLE);
  } else if (scene() == SCENE_TITLE) {
    updateTitle();
  } else if (scene() == SCENE_DESC) {
    updateDesc();
  } else if (scene() == SCENE_ALBUM) {
    belowHomeDialog([this] { _album.update(); });
  } else if (scene() == SCENE_MAIN) {
    if (!pausesWhileHome() || !_home.asking()) belowHomeDialog([this] { updateGame(); });
  }
  if (!mouseDown()) _dialogTouch = false;  // its release was hidden too
}

void SubGameShell::belowHomeDialog(const std::function<void()>& update) {
  if (_dialogTouch) {
    withoutTouch(update);
  } else {
    update();
  }
}

void SubGameShell::emitTapBurst() {
  int count = mouseRelease() ? _table.burstOnRelease : mouseDown() ? _table.burstWhileDown : 0;
  if (count == 0 || _circles.empty()) return;
  rt::Point at = top()->globalToLocal(mousePos());
  _parTap.create(at.x, at.y, count, _circles, *top());
}

void SubGameShell::updateTitle() {
  if (_table.crackers) {
    auto left = part<rt::MovieClip>("crackerL"), right = part<rt::MovieClip>("crackerR");
    if (left && right && (!left->isPlaying() || !right->isPlaying())) {
      left->gotoAndPlay(1);
      right->gotoAndPlay(1);
    }
  }
  const rt::Point& p = mousePos();
  if (stateIs(STATE_CONTEST) && mouseRelease() && !CONTEST_RECT.contains(p.x, p.y)) {
    WebViewer::Close();
    if (auto gray = part("gray")) gray->setVisible(false);
    changeState(STATE_NONE);
  }
  if (Contest::subUpdated()) UpdateContestButton();
}

void SubGameShell::updateDesc() {
  auto desc = part("desc");
  if (!desc) return;
  if (_table.desc == SubGameTable::Desc::FreeStrip) {
    scrollFreely(*desc);
  } else {
    turnPages(*desc);
  }
}

void SubGameShell::scrollFreely(rt::DisplayObject& desc) {
  if (mouseRelease()) {
    _descVel = mouseFlickVel().x;
  } else if (mouseDown()) {
    DESC_STRIP.follow(desc, mouseVel().x);
  } else {
    DESC_STRIP.coast(desc, _descVel);
  }
}

// The strip follows the finger and turns a page once it is pulled half a page past the page's
// resting place; let go, it eases to the page.
void SubGameShell::turnPages(rt::DisplayObject& desc) {
  if (mouseDown()) {
    DESC_PAGES.follow(desc, mouseVel().x);
    _descIndex = DESC_PAGES.pulledTo(desc, _descIndex);
  } else {
    DESC_PAGES.settle(desc, _descIndex);
  }
  _descIndex = DESC_PAGES.clampPage(_descIndex);
  if (_table.desc == SubGameTable::Desc::PagesWithArrows) {
    if (auto left = part("btnLeft")) left->setVisible(_descIndex > 0);
    if (auto right = part("btnRight")) right->setVisible(_descIndex < DESC_NUM - 1);
  }
}

// A button of the sub-game clip's own (the home button, the home dialog's answers), by its path,
// in view under the stage point.
bool SubGameShell::onOwnButton(std::string_view path, double stageX, double stageY) const {
  auto button = partOf<CButton>(top(), path);
  return button && CButton::isView(button.get()) && button->hitCheck(stageX, stageY);
}

// ---- touches and buttons ----

// The dialog's touch is known at its press: the button that opens the dialog takes it at the
// release, after the game under it would have seen the press.
void SubGameShell::mouseDownFunction(rt::MouseEvent& event) {
  SubScene::mouseDownFunction(event);
  const double x = event.stageX, y = event.stageY;
  const bool gameTakesIt = scene() == SCENE_MAIN && touchesUnderHomeDialog() &&
                           !onOwnButton("checkHome.a_btnHomeYes", x, y) && !onOwnButton("checkHome.a_btnHomeNo", x, y);
  _dialogTouch = onOwnButton("a_btnHome", x, y) || (_home.shown() && !gameTakesIt);
}

bool SubGameShell::buttonRelease(CButton& button) {
  const std::string& id = button.id();
  if (id == "btnStop" && processing()) {
    // The requests end in their failure events, which hide the indicator and tell the child.
    _sound->PlaySE("button");
    _platebook->cancelRequests();
    return true;
  }
  if (scene() == SCENE_TITLE) return releaseOnTitle(id);
  if (scene() == SCENE_DESC) return releaseOnDesc(id);
  if (scene() == SCENE_MAIN) return releaseOnMain(button);
  if (scene() == SCENE_ALBUM) return _album.buttonRelease(button);
  if (scene() == SCENE_SOCIAL) return _gallery.buttonRelease(button);
  return false;
}

bool SubGameShell::releaseOnTitle(const std::string& id) {
  if (!stateIs(STATE_NONE)) return false;
  if (id == "btnAppHome") {
    _sound->PlaySE(_table.appHomeSound);
    exit();
  } else if (id == "btnStart") {
    _sound->PlaySE(_table.startSound);
    changeScene(_table.startLeadsTo);
  } else if (id == "btnAlbum") {
    _sound->PlaySE(_table.albumSound);
    changeScene(SCENE_ALBUM);
  } else if (id == "btnContest" && OnlineSharing::reachable()) {
    if (!Contest::isHeld()) {
      appSub().goAward = true;
      changeScene(SCENE_SOCIAL);
      _sound->PlaySE("change");
    } else if (auto* st = stage(); st && WebViewer::isSupported()) {
      if (auto gray = part("gray")) gray->setVisible(true);
      WebViewer::Show(*st, CONTEST_RECT, Contest::GetURL());
      changeState(STATE_CONTEST);
      _sound->PlaySE("button");
    } else if (rt::openInBrowser(Contest::GetURL())) {
      // No page viewer on this platform: the page leaves for the system's browser, as every
      // link out does, once a grown-up has answered the gate.
      _sound->PlaySE("button");
    }
  } else {
    return false;
  }
  return true;
}

bool SubGameShell::pagesTurn() const {
  return _table.desc == SubGameTable::Desc::Pages || _table.desc == SubGameTable::Desc::PagesWithArrows;
}

bool SubGameShell::releaseOnDesc(const std::string& id) {
  if (id == "btnHome") {
    _sound->PlaySE(_table.homeInDescSound);
    changeScene(SCENE_TITLE);
  } else if (id == "btnNext") {
    _sound->PlaySE("change");
    changeScene(SCENE_MAIN);
  } else if (id == "btnRight" && pagesTurn()) {
    if (_descIndex >= DESC_NUM - 1) return false;
    _sound->PlaySE("button");
    ++_descIndex;
  } else if (id == "btnLeft" && pagesTurn()) {
    if (_descIndex <= 0) return false;
    _sound->PlaySE("button");
    --_descIndex;
  } else {
    return false;
  }
  return true;
}

bool SubGameShell::releaseOnMain(CButton& button) {
  if (_table.mainWaitsForProcessing)
    if (auto processing = part("processing"); processing && processing->visible()) return true;
  if (releaseOnHome(button.id()) || gameButtonUnderHomeDialog(button)) return true;
  if (!stateIs(STATE_NONE, HOME_SLOT)) return false;
  return gameButtonRelease(button);
}

// The home dialog of "main": go home (after asking, in most games) or stay; the game may refuse.
bool SubGameShell::releaseOnHome(const std::string& id) {
  const bool atOnce =
      _table.homeInMain == SubGameTable::HomeInMain::LeavesAtOnceWhileNone && stateIs(STATE_NONE, STEP_SLOT);
  return _home.buttonRelease(id, {.refused = !homeAllowed(), .leaveSound = atOnce ? "back" : nullptr});
}

// ---- the app in the background ----

void SubGameShell::onDeactivate(rt::Event& event) {
  SubScene::onDeactivate(event);
  _sound->PauseAll();
}

void SubGameShell::onActivate(rt::Event& event) {
  SubScene::onActivate(event);
  _sound->ResumeAll();
}
