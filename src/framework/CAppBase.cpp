#include "framework/CAppBase.h"

#include "framework/CButton.h"
#include "runtime/system.h"

CAppBase::CAppBase(std::shared_ptr<rt::MovieClip> top) : CSceneFrame(std::move(top)) {
  CButton::init(stage());
}

CAppBase::~CAppBase() {
  if (_instance == this) _instance = nullptr;
  // The buttons' stage is that of the run this frame object belongs to, and goes with it.
  if (CButton::appStage() == stage()) CButton::init(nullptr);
}

void CAppBase::exit() { rt::requestExit(); }

void CAppBase::mouseDownFunction(rt::MouseEvent& event) {
  CSceneFrame::mouseDownFunction(event);
  // The registry may grow while triggers are reported; new buttons are visited too.
  const auto& list = CButton::list();
  for (std::size_t i = 0; i < list.size(); ++i) {
    CButton* button = list[i];
    if (!button->hitCheck(event.stageX, event.stageY)) continue;
    auto keepAlive = button->weak_from_this().lock();
    button->trigger();
    buttonTrigger(*button);
  }
}

void CAppBase::mouseUpFunction(rt::MouseEvent& event) {
  CSceneFrame::mouseUpFunction(event);
  // Every pressed button under the finger is released; reports stop after the first taker.
  const auto& list = CButton::list();
  const std::size_t count = list.size();
  bool taken = false;
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    CButton* button = list[i];
    if (!button->down() || !button->hitCheck(event.stageX, event.stageY)) continue;
    auto keepAlive = button->weak_from_this().lock();
    button->release();
    if (!taken) taken = buttonRelease(*button);
  }
}

void CAppBase::updateButtons() { CButton::updateAll(mousePos()); }
