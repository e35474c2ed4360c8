#include "framework/Sub.h"

#include "framework/CAppBase.h"
#include "framework/SubScene.h"
#include "runtime/clock.h"

void Sub::Init(CAppBase* application, int shops) {
  app = application;
  top = application->top();
  subId = int(rt::random() * shops);
}

void Sub::Reset() {
  app = nullptr;
  top = nullptr;
  subId = 0;
  scene = nullptr;
  vel = 0;
  goAward = false;
}

std::string Sub::state() { return app ? app->getState(STATE_SLOT) : ""; }
int Sub::stateFrame() { return app ? app->getStateFrame(STATE_SLOT) : 0; }
void Sub::changeState(const std::string& name, bool immediate) {
  if (app) app->changeState(name, immediate, STATE_SLOT);
}
bool Sub::stateIs(const std::string& name) { return app && app->stateIs(name, STATE_SLOT); }
