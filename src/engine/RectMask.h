// Its object's rectangle clips what lies below it: children are drawn, and take presses, only
// inside it (a scrolling list shows its cells only within its frame).
#pragma once

#include "engine/Component.h"

namespace Quillfen::Engine {

class RectMask : public Component {};

} // namespace Quillfen::Engine
