#pragma once
// The frame library's demo, shown above the runtime demo: an application frame object on the
// library's FrameDemoRoot with two scenes, touch buttons, particle bursts under the finger and a
// panel that fades in and out by frame tweens.
#include <memory>

#include "framework/CAppBase.h"
#include "runtime/library.h"
#include "runtime/result.h"
#include "runtime/stage.h"

namespace host {

// Binds the button class, puts FrameDemoRoot on the stage and starts the frame object, which the
// caller keeps for as long as the stage runs.
rt::Result<std::unique_ptr<CAppBase>> startFrameDemo(rt::Library& library, rt::Stage& stage);

}  // namespace host
