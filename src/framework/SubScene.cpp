#include "framework/SubScene.h"

#include "framework/CAppBase.h"

void SubScene::exit() {
  if (auto* app = CAppBase::instance()) app->CloseSubScene();
}
