/*
 * Passes the sub-games' state calls on to the application frame's lent slot.
 */
#include "framework/Sub.h"

#include "framework/CAppBase.h"
#include "runtime/clock.h"

void Sub::Init(int shops) {
  top = app.top();
  // The cast drops the fraction: 5 shops and a roll of 0.5 give shop 2.
  subId = int(rt::random() * shops);
}

std::string Sub::state() const { return app.getState(STATE_SLOT); }
int Sub::stateFrame() const { return app.getStateFrame(STATE_SLOT); }
void Sub::changeState(const std::string& name, bool immediate) { app.changeState(name, immediate, STATE_SLOT); }
bool Sub::stateIs(const std::string& name) const { return app.stateIs(name, STATE_SLOT); }
