#pragma once
// What the app adds to the clip library before it is checked: the classes that build its clips
// (buttons, the house-ad panel, crackers, the root clip) and the actions its frame scripts call.
#include "runtime/library.h"

// The root clip of the app, which the host puts on the stage.
inline constexpr const char* APP_ROOT_SYMBOL = "AppRoot";

void bindAppLibrary(rt::Library& library);
