#pragma once
// What the app asks of the device it runs on: a description of its operating system, the screen
// resolution, opening an address in the system's browser, and ending the app. Hosts install the
// device's answers; a run without a host keeps the defaults and records what was asked.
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

// Hands the address to the installed opener; without one it is only written to the trace.
using UrlOpener = std::function<void(const std::string& url)>;
void openURL(const std::string& url);
void setUrlOpener(UrlOpener opener);

// The app asked to end. Hosts poll this after each frame and leave their loop.
void requestExit();
bool exitRequested();
void clearExitRequest();

}  // namespace rt
