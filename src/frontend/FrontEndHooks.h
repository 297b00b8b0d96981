// The hooks the runner calls in a build with the SDL front-end: the offscreen screenshot and the
// window's run loop. Files are found through Engine::Resources, whose roots main.cpp sets.
#pragma once

#include "engine/FrontEnd.h"

namespace Quillfen::Frontend {

Engine::FrontEnd MakeFrontEnd();

} // namespace Quillfen::Frontend
