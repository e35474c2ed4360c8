#pragma once
// What the app asks of the device it runs on: a description of its operating system, the screen
// resolution, and ending the app. Hosts install the device's answers; a run without a host keeps
// the defaults. Addresses open through runtime/browser.h, behind the parental gate.
#include <functional>
#include <string>

#include "runtime/geom.h"

namespace rt {

// "Linux ...", "Windows ...", "iPhone OS ..." and the like; the first character tells the family.
const std::string& osDescription();
void setOsDescription(std::string description);

// In device pixels.
Point screenResolution();
void setScreenResolution(Point resolution);

// The app asked to end. Hosts poll this after each frame and leave their loop.
void requestExit();
bool exitRequested();
void clearExitRequest();

}  // namespace rt
