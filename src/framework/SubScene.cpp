/*
 * Forwards a sub-game's closing request to the application it has joined.
 */
#include "framework/SubScene.h"

#include "framework/CAppBase.h"

void SubScene::exit() {
  if (_appSub) _appSub->app.CloseSubScene();
}
