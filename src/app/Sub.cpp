/*
 * Ties a scene to the application: state calls are forwarded to its STATE_SLOT, and the shop
 * buttons are scaled by their distance from the image centre. After Reset the application is null,
 * so state queries give "", 0 or false and changes are dropped.
 */
#include "app/Sub.h"

#include <cmath>
#include <numbers>

#include "app/AppMain.h"
#include "framework/SubScene.h"
#include "runtime/clock.h"

void Sub::Init(AppMain* application) {
  app = application;
  top = application->top();
  subId = int(rt::random() * AppMain::SUB_NUM);
}

void Sub::Reset() {
  app = nullptr;
  top = nullptr;
  subId = 0;
  scene = nullptr;
  vel = 0;
  goAward = false;
}

void Sub::UpdateShopButtons() {
  auto strip = top ? top->child<rt::Container>("shopButtons") : nullptr;
  if (!strip) return;
  const double offset = strip->x() - AppMain::IMAGE_CENTER;
  for (int k = 0; k < AppMain::SUB_NUM; ++k)
    if (auto shop = strip->getChildByName("btn" + std::to_string(k))) UpdateShopButton(offset, *shop);
}

void Sub::UpdateShopButton(double offset, rt::DisplayObject& shop) {
  // A sum of 0 gives 0.3 + 0.7 = 1, full size; 1000 to either side gives cos(90°) = 0, so 0.3.
  const double scale = 0.3 + 0.7 * std::cos((offset + shop.x()) / 1000 * std::numbers::pi / 2);
  shop.setScale(scale);
}

std::string Sub::state() { return app ? app->getState(STATE_SLOT) : ""; }
int Sub::stateFrame() { return app ? app->getStateFrame(STATE_SLOT) : 0; }
void Sub::changeState(const std::string& name, bool immediate) {
  if (app) app->changeState(name, immediate, STATE_SLOT);
}
bool Sub::stateIs(const std::string& name) { return app && app->stateIs(name, STATE_SLOT); }
