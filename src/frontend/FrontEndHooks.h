// The hooks the runner calls in a build with the SDL front-end: the offscreen screenshot, the
// window's run loop and the message box shown before a window opens. Files are found through
// Engine::Resources, whose roots main.cpp sets.
#pragma once

#include "engine/FrontEnd.h"

namespace Quillfen::Frontend {

Engine::FrontEnd MakeFrontEnd();

} // namespace Quillfen::Frontend
