// The hooks the runner calls in a build with the SDL front-end: the offscreen screenshot and the
// window's run loop. Also points the front-end's file lookups at the run's resource folders.
#pragma once

#include "runner/FrontEnd.h"

namespace Quillfen::Frontend {

Runner::FrontEnd MakeFrontEnd(const Runner::Options& options);

} // namespace Quillfen::Frontend
