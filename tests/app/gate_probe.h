#pragma once
// The parental gate as a grown-up meets it in a test: the gate shown, answered right or backed
// out of, key by key through taps.
#include <functional>
#include <string>

#include "runtime/parental_gate.h"

namespace gateprobe {

using Tap = std::function<void(double x, double y)>;

// Types the gate's answer and OK; false when no gate is shown.
inline bool answer(const Tap& tap) {
  auto gate = rt::shownParentalGate();
  if (!gate) return false;
  for (char digit : std::to_string(gate->answer())) {
    rt::Point key = gate->keyCentre(std::string(1, digit));
    tap(key.x, key.y);
  }
  rt::Point ok = gate->keyCentre("ok");
  tap(ok.x, ok.y);
  return !rt::shownParentalGate();
}

// Backs out of the gate; false when no gate is shown.
inline bool backOut(const Tap& tap) {
  auto gate = rt::shownParentalGate();
  if (!gate) return false;
  rt::Point cancel = gate->keyCentre("cancel");
  tap(cancel.x, cancel.y);
  return !rt::shownParentalGate();
}

}  // namespace gateprobe
