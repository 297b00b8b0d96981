// The hooks the runner calls in a build with the SDL front-end: the offscreen screenshot, the
// window's run loop and the message box shown before a window opens. Files are found through
// Engine::Resources, whose roots main.cpp sets.
#pragma once

#include "engine/FrontEnd.h"
#include "frontend/WindowSettings.h"

namespace Quillfen::Frontend {

// window: how the windows of runWindow and openWindow open (the frame count of runWindow's aside).
Engine::FrontEnd MakeFrontEnd(WindowSettings window = {});

} // namespace Quillfen::Frontend
