#include "app/AppMain.h"

#include <cmath>
#include <numbers>

#include "framework/CAd.h"
#include "framework/CButton.h"
#include "media/WebViewer.h"
#include "network/Settings.h"
#include "runtime/library.h"
#include "runtime/parental_gate.h"
#include "runtime/text_field.h"
#include "service/Contest.h"
#include "service/ContestEnd.h"
#include "service/Cracker.h"
#include "utils/Interpolation.h"
#include "utils/ScrollStrip.h"
#include "utils/Utils.h"

namespace {

constexpr const char* STATE_NONE = "none";
constexpr const char* STATE_GUIDE = "guide";
constexpr const char* STATE_OPTION = "option";
constexpr int PARTICLE_IMAGES = 8;
// A release faster than FLICK_SPEED moves the focus by one shop.
constexpr double FLICK_SPEED = 50;
constexpr double GLIDE = 0.1;  // of the way to the focus, per frame
// The shops are the carousel's pages.
constexpr ScrollStrip CAROUSEL({AppMain::IMAGE_CENTER, AppMain::IMAGE_INTERVAL, AppMain::SUB_NUM, GLIDE});
// Half of the frame's width constant and the shop interval: the position index switches half way
// between two focus positions when dragging left.
constexpr double POSITION_ORIGIN = (CSceneFrame::STAGE_WIDTH + AppMain::IMAGE_INTERVAL) / 2;
constexpr double OPTION_HEIGHT = 1400;  // the option panel's scrolling window
constexpr double OPTION_FRICTION = 0.8;
constexpr rt::Point NAME_NOTICE_AT{384, 610};  // just under the name card, clear of けってい

std::vector<rt::BitmapDataPtr> particleImages(const rt::Library* library) {
  std::vector<rt::BitmapDataPtr> images;
  if (library)
    for (int i = 0; i < PARTICLE_IMAGES; ++i)
      if (auto image = library->bitmap("P_Circle2_" + std::to_string(i))) images.push_back(image);
  return images;
}

int positionIndex(double x) { return int((POSITION_ORIGIN - x) / AppMain::IMAGE_INTERVAL); }

}  // namespace

AppMain* AppMain::create(std::shared_ptr<rt::MovieClip> root) {
  if (!_owned) {
    _internally = true;
    struct Forbid {
      ~Forbid() { _internally = false; }
    } forbid;
    _owned = std::make_unique<AppMain>(std::move(root));
    _instance = _owned.get();
  }
  return _owned.get();
}

AppMain* AppMain::ins() { return _owned.get(); }

void AppMain::destroy() {
  if (_owned) {
    // The sub-game goes before the application that runs it.
    Sub& shared = _owned->sub();
    if (shared.scene) shared.scene->Dispose();
    shared.scene = nullptr;
  }
  // A page left open lies over this run's stage, which goes with the run.
  WebViewer::Close();
  _owned.reset();
  // The tweens and the crackers' pieces move this run's objects, which go with it.
  Interpolation::disposeAll();
  Cracker::Reset();
  Contest::Reset();
}

AppMain::AppMain(std::shared_ptr<rt::MovieClip> root)
    : CAppBase(std::move(root)),
      _save(SaveData::DIR_LIBRARY, std::string(APP_ID) + ".sav", 0, std::string(SaveData::TYPE_BINARY)),
      _poCircle(particleImages(library())),
      _parTap(0, 360, 6, 12, 0, 24, CVector2D(0, 0), 12, 16, 0.2, 0.6, 1, 0) {
  if (!_internally) throw IllegalOperationError(CONSTRUCTOR_ERROR);
  sub().Init(SUB_NUM);
  _save.data()["optionGuide"] = false;
  _save.read();
  // Before anything asks the server: off, nothing may leave.
  _sharing = std::make_unique<OnlineSharing>(_save, Settings::onlineByDefault());
  CAd::setBaseURL(Settings::adBaseURL());
  CAd::init(platform(), false, isAndroid() ? 1 : 2);
  CParticle::init(stage());
  _sound = std::make_unique<SoundManager>(node());
  _sound->SetByClassName("button", "S_Button");
  _sound->SetByClassName(Notice::SOUND, "S_Remove");
  _sound->SetByClassName("bgm", "S_Bgm");
  _sound->PlayBGM("bgm");
  Contest::Init(APP_ID, SUB_IDS);
}

AppMain::~AppMain() {
  *_alive = false;
  // The particles' driver listens on this run's stage; a next run attaches it to its own.
  if (CParticle::stage() == stage()) CParticle::init(nullptr);
}

void AppMain::CloseSubScene() {
  if (!sub().scene) return;
  sub().scene->Dispose();
  _closing = std::move(sub().scene);
  changeScene(SCENE_TITLE);
}

// ---- scenes ----

void AppMain::onSceneChanged(const std::string& newScene, const std::string& /*previousScene*/) {
  if (newScene == SCENE_TITLE) {
    removeSubGameClip();
    sub().vel = 0;
    if (!_save.data()["optionGuide"].toBool()) {
      if (auto guide = part("optionGuide")) guide->setVisible(true);
      changeState(STATE_GUIDE, true);
    } else {
      changeState(STATE_NONE, true);
    }
    _sound->PlayBGM("bgm", 2);
    Contest::GetInfo();
  } else if (newScene == SCENE_MAIN) {
    _sound->StopBGM();
    auto container = part<rt::Container>("container");
    if (container && library()) {
      if (auto clip = library()->create(std::string("S").append(std::to_string(sub().subId)))) container->addChild(clip);
    }
  }
}

// The container outlives the title's frames, so a closed sub-game's clip would stay in it.
void AppMain::removeSubGameClip() {
  if (auto container = part<rt::Container>("container")) container->removeChildren();
}

// ---- per frame ----

void AppMain::main() {
  _closing = nullptr;
  if (scene() != SCENE_MAIN) emitTapParticles();
  if (scene() == SCENE_INIT) {
    changeScene(SCENE_TITLE);
    return;
  }
  if (scene() != SCENE_TITLE) return;
  if (stateIs(STATE_OPTION)) {
    updateOption();
  } else if (auto strip = part("shopButtons")) {
    if (stateIs(STATE_NONE)) updateCarousel(*strip);
    followCarousel(*strip);
  }
  updateContestBadge();
}

void AppMain::emitTapParticles() {
  int count = mouseDown() ? 1 : mouseRelease() ? 8 : 0;
  if (count == 0 || _poCircle.empty()) return;
  rt::Point at = top()->globalToLocal(mousePos());
  _parTap.create(at.x, at.y, count, _poCircle, *top());
}

void AppMain::updateCarousel(rt::DisplayObject& strip) {
  if (mouseRelease()) {
    sub().subId = positionIndex(strip.x());
    if (isOn(part("a_btnOption").get(), mousePos())) return;  // the button took its own release
    if (isTap(TapDistance::FromStart)) {
      if (isOn(part("btnRight").get(), mousePos())) {
        ++sub().subId;
      } else if (isOn(part("btnLeft").get(), mousePos())) {
        --sub().subId;
      } else {
        _sound->PlaySE("button");
        changeScene(SCENE_MAIN);
      }
    } else {
      sub().subId = CAROUSEL.flung(sub().subId, mouseFlickVel().x, FLICK_SPEED);
    }
  } else if (mouseDown()) {
    CAROUSEL.follow(strip, mouseVel().x);
  } else {
    CAROUSEL.settle(strip, sub().subId);
  }
}

// In states "none" and "guide": the page dots, the clamp of the focus, the shops' sizes.
void AppMain::followCarousel(rt::DisplayObject& strip) {
  if (auto pager = part<rt::MovieClip>("pager")) {
    int frame = int(Utils::clamp(1 + positionIndex(strip.x()), 1, pager->totalFrames()));
    pager->gotoAndStop(frame);
  }
  sub().subId = CAROUSEL.clampPage(sub().subId);
  UpdateShopButtons();
}

void AppMain::updateOption() {
  if (Contest::userUpdated() && !Contest::userName().empty())
    if (auto name = part<rt::TextField>("option.image.tfName")) name->setText(Contest::userName());
  nameAnswered();
  auto image = part("option.image");
  if (!image) return;
  if (mouseTrigger()) {
    sub().vel = 0;
  } else if (mouseRelease()) {
    sub().vel = mouseFlickVel().y;
  } else if (mouseDown()) {
    image->setY(image->y() + mouseVel().y);
  } else {
    image->setY(image->y() + sub().vel);
    sub().vel *= OPTION_FRICTION;
  }
  image->setY(Utils::clamp(image->y(), 0, OPTION_HEIGHT - image->height()));
}

// A name taken shows as the server stored it. One not taken brings けってい back, so that the
// child can try again, and says why: the name, or a server out of reach.
void AppMain::nameAnswered() {
  using Answer = Contest::NameAnswer;
  const Answer answer = Contest::nameAnswered();
  if (answer == Answer::Accepted) {
    if (auto name = part<rt::TextField>("option.image.tfName")) name->setText(Contest::userName());
  } else if (answer != Answer::None) {
    if (auto change = part("option.image.btnOptionChangeName")) change->setVisible(true);
    _notice.tell(top(), answer == Answer::Refused ? Notice::NAME_REFUSED : Notice::OFFLINE, NAME_NOTICE_AT,
                 _sound.get());
  }
}

void AppMain::updateContestBadge() {
  if (!Contest::contestUpdated() || !_sharing->on()) return;
  int k = Contest::GetContestSubId(SUB_IDS);
  if (k == -1) return;
  sub().subId = k;
  auto badge = part<rt::Container>(std::string("shopButtons.btn").append(std::to_string(k)).append(".contest"));
  if (!badge) return;
  if (auto msg = badge->child<rt::TextField>("msg")) msg->setText(contestEndText());
  badge->setVisible(true);
}

// ---- buttons ----

bool AppMain::buttonRelease(CButton& button) {
  if (scene() == SCENE_MAIN) return sub().scene && sub().scene->buttonRelease(button);
  if (scene() == SCENE_TITLE) return releaseOnTitle(button.id());
  return false;
}

bool AppMain::releaseOnTitle(const std::string& id) {
  if (id == "btnOption" && stateIs(STATE_NONE)) {
    _sound->PlaySE("button");
    sub().vel = 0;
    if (auto option = part("option")) option->setVisible(true);
    if (auto change = part("option.image.btnOptionChangeName")) change->setVisible(_sharing->on());
    showSharing();
    Contest::nameAnswered();  // an answer that came while the panel was closed is old news
    Contest::GetUserInfo();
    changeState(STATE_OPTION);
  } else if (id == "btnOptionBack" && stateIs(STATE_OPTION)) {
    _sound->PlaySE("button");
    if (auto option = part("option")) option->setVisible(false);
    _notice.hide();
    changeState(STATE_NONE);
  } else if (id == "btnOptionChangeName" && stateIs(STATE_OPTION)) {
    if (auto change = part("option.image.btnOptionChangeName")) change->setVisible(false);
    if (auto name = part<rt::TextField>("option.image.tfName")) Contest::SetUserName(name->text());
    _sound->PlaySE("button");
  } else if (id == "btnOptionOnline" && stateIs(STATE_OPTION)) {
    _sound->PlaySE("button");
    std::weak_ptr<bool> alive = _alive;
    rt::askGrownUp([this, alive] {
      if (auto a = alive.lock(); a && *a) switchSharing();
    });
  } else if (id == "btnOptionGuideClose" && stateIs(STATE_GUIDE)) {
    if (auto guide = part("optionGuide")) guide->setVisible(false);
    _save.data()["optionGuide"] = true;
    _save.write();
    changeState(STATE_NONE);
    _sound->PlaySE("button");
  } else {
    return false;
  }
  return true;
}

// ---- online sharing ----

void AppMain::showSharing() {
  if (auto button = part<rt::MovieClip>("option.image.btnOptionOnline")) button->gotoAndStop(_sharing->on() ? 1 : 2);
}

// Off, the badges go and the name cannot be sent; on again, the title asks for what it missed.
void AppMain::switchSharing() {
  const bool on = !_sharing->on();
  _sharing->set(on);
  showSharing();
  if (auto change = part("option.image.btnOptionChangeName")) change->setVisible(on);
  if (on) {
    Contest::GetCommonId(SUB_IDS);
    Contest::GetInfo();
    Contest::GetUserInfo();
  } else {
    for (int k = 0; k < SUB_NUM; ++k)
      if (auto badge = part(std::string("shopButtons.btn").append(std::to_string(k)).append(".contest")))
        badge->setVisible(false);
  }
}

// ---- the app in the background ----

void AppMain::onDeactivate(rt::Event& event) {
  CAppBase::onDeactivate(event);
  _sound->PauseAll();
}

void AppMain::onActivate(rt::Event& event) {
  CAppBase::onActivate(event);
  _sound->ResumeAll();
}

// ---- the shops' sizes ----

void AppMain::UpdateShopButtons() {
  auto strip = top() ? top()->child<rt::Container>("shopButtons") : nullptr;
  if (!strip) return;
  const double offset = strip->x() - IMAGE_CENTER;
  for (int k = 0; k < SUB_NUM; ++k)
    if (auto shop = strip->getChildByName("btn" + std::to_string(k))) UpdateShopButton(offset, *shop);
}

void AppMain::UpdateShopButton(double offset, rt::DisplayObject& shop) {
  const double scale = 0.3 + 0.7 * std::cos((offset + shop.x()) / 1000 * std::numbers::pi / 2);
  shop.setScale(scale);
  // A new size nearly every frame the carousel moves: drawn from one raster, made at once at
  // the full size a shop has in the middle, not afresh.
  shop.setRasterized(true, 1);
}
