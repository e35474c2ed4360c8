// The moulded chocolate game of scene "main": S3_Main's frame and buttons, handed to the phase of
// slot 0; the phases themselves are S3_Sub's.
#include "framework/CButton.h"
#include "games/s3/S3_Main.h"
#include "games/s3/S3_Sub.h"
#include "runtime/library.h"

namespace {

// One inner bevel with knockout: offset 24, highlight and shadow at half alpha, blur 20 by 20.
std::shared_ptr<rt::BevelFilter> bevel(double distance, double angle, double blur) {
  return std::make_shared<rt::BevelFilter>(distance, angle, 0xFFFFFF, 0.5, 0x000000, 0.5, blur, blur, 1, 1, true);
}

}  // namespace

const std::shared_ptr<rt::BevelFilter>& S3_Main::MOLD_FILTER() {
  static const auto filter = bevel(24, 135, 20);
  return filter;
}

const std::shared_ptr<rt::BevelFilter>& S3_Main::CHOCO_FILTER() {
  static const auto filter = bevel(24, 45, 20);
  return filter;
}

const std::shared_ptr<rt::BevelFilter>& S3_Main::PAINT_FILTER() {
  static const auto filter = bevel(6, 45, 6);
  return filter;
}

S3_Main::S3_Main(std::shared_ptr<rt::MovieClip> clip)
    : SubGame(std::move(clip)), _parSnow(90, 30, 6, 10, 0, 12, CVector2D(0, 0), 128, 192, 1, 1, 1, 1, true) {
  if (library())
    for (int n = 0; n < s3art::SNOW_NUM; ++n)
      if (auto image = library()->bitmap("P_Snow" + std::to_string(n))) _snowImages.push_back(image);
}

S3_Main::~S3_Main() = default;

std::shared_ptr<rt::MovieClip> S3_Main::mainClip() const { return top()->child<rt::MovieClip>("main"); }

// The falling snow stands still with the rest of the game while the home dialog asks.
void S3_Main::main() {
  _parSnow.setPaused(homeDialog().asking());
  SubGameShell::main();
}

// ---- scenes ----

void S3_Main::onSceneChanged(const std::string& newScene, const std::string& previousScene) {
  SubGameShell::onSceneChanged(newScene, previousScene);
  if (newScene != SCENE_MAIN) return;
  showBackdrop(false);
  _sub = std::make_unique<S3_Sub>(*this);
}

void S3_Main::onSceneEnd(const std::string& scene, const std::string& nextScene) {
  SubGameShell::onSceneEnd(scene, nextScene);
  if (scene != SCENE_MAIN) return;
  _sub.reset();
  showBackdrop(true);
}

// The kitchen's own backdrop covers the sub-game's, which would only cost drawing time under it.
void S3_Main::showBackdrop(bool shown) {
  if (auto backdrop = top()->getChildByName("background")) backdrop->setVisible(shown);
}

// ---- per frame and buttons, by phase ----

namespace {

struct Phase {
  const char* name;
  void (S3_Sub::*update)();
  bool (S3_Sub::*release)(const std::string& id);
};

constexpr Phase PHASES[] = {
    {S3_Main::PHASE_SHAPE, &S3_Sub::updateShape, &S3_Sub::releaseShape},
    {S3_Main::PHASE_MOLD, &S3_Sub::updateMold, &S3_Sub::releaseMold},
    {S3_Main::PHASE_COOL, &S3_Sub::updateCool, nullptr},
    {S3_Main::PHASE_RELEASE, &S3_Sub::updateRelease, nullptr},
    {S3_Main::PHASE_SELECT, &S3_Sub::updateSelect, &S3_Sub::releaseSelect},
    {S3_Main::PHASE_DECO, &S3_Sub::updateDeco, &S3_Sub::releaseDeco},
    {S3_Main::PHASE_PLACE, &S3_Sub::updatePlace, &S3_Sub::releasePlace},
};

const Phase* phaseOf(S3_Main& game) {
  for (const Phase& phase : PHASES)
    if (game.stateIs(phase.name)) return &phase;
  return nullptr;
}

}  // namespace

// The shell leaves the game standing while the home dialog asks (the table says so).
void S3_Main::updateGame() {
  const Phase* phase = _sub ? phaseOf(*this) : nullptr;
  if (phase) (_sub.get()->*phase->update)();
}

bool S3_Main::gameButtonRelease(CButton& button) {
  const Phase* phase = _sub ? phaseOf(*this) : nullptr;
  return phase && phase->release && (_sub.get()->*phase->release)(button.id());
}
