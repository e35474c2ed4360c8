#pragma once
// The app's sounds by name: short effects and the looping music of the title and each sub-game.
#include <map>
#include <string>

#include "synth.h"

namespace soundgen {

using Maker = Samples (*)();

// Effect ids as the app plays them ("button", "ovenFinish", ...).
const std::map<std::string, Maker>& effects();
// Music: "title", "s0" .. "s3"; each ends where it can start again.
const std::map<std::string, Maker>& tunes();

}  // namespace soundgen
