// The puff tower game's scene class in scene "main": frames and buttons go to the game state.
#include "games/s2/S2_Main.h"
#include "games/s2/S2_States.h"
#include "games/s2/S2_Sub.h"

S2_Main::S2_Main(std::shared_ptr<rt::MovieClip> clip)
    : SubGame(std::move(clip)), _sub(std::make_unique<S2_Sub>(*this)) {}

S2_Main::~S2_Main() = default;

std::shared_ptr<rt::MovieClip> S2_Main::mainClip() const { return part<rt::MovieClip>(SCENE_MAIN); }

rt::BitmapDataPtr S2_Main::saveImage() const { return _sub->saveImage; }

void S2_Main::onSceneChanged(const std::string& newScene, const std::string& previousScene) {
  SubGameShell::onSceneChanged(newScene, previousScene);
  if (newScene != SCENE_MAIN) return;
  showBackdrop(false);  // the kitchen covers it
  _sub->InitMain();
}

void S2_Main::onSceneEnd(const std::string& scene, const std::string& nextScene) {
  SubGameShell::onSceneEnd(scene, nextScene);
  if (scene != SCENE_MAIN) return;
  showBackdrop(true);
  _sub->UninitMain();
}

// The game runs on under the home dialog and takes its touches (the dialog's own touch aside).
void S2_Main::updateGame() { _sub->UpdateMain(); }

bool S2_Main::gameButtonRelease(CButton& button) { return _sub->Buttons(button); }

bool S2_Main::gameButtonUnderHomeDialog(CButton& button) {
  if (button.id() != "btnSave" || !stateIs(s2phase::FINISH)) return false;
  makePicture();
  changeScene(SCENE_ALBUM);
  return true;
}
