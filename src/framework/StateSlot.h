#pragma once
// One numbered state slot of a frame object.
#include <string>

struct StateSlot {
  std::string state;
  // "" = nothing pending; "invalid" = set immediately this frame; otherwise the state to enter at
  // the end of this frame.
  std::string next;
  int frame = 0;  // frames since the slot entered its current state
};
