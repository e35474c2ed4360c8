#pragma once
// The demo shown until the app exists: the library's DemoRoot on the stage, with a button that
// reacts and a clip that bounces when the button is pressed.
#include "runtime/library.h"
#include "runtime/result.h"
#include "runtime/stage.h"

namespace host {

rt::Status startDemo(const rt::Library& library, rt::Stage& stage);

}  // namespace host
