// Marks the object whose rectangle is the whole design canvas; layouts of objects below it are
// measured in its units (750 x 1334 for the portrait game), origin bottom-left, y up.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Quillfen::Engine {

class Canvas : public Component {
public:
    Vec2 referenceSize{750, 1334};
    int sortOrder = 0;   // canvases with a higher order are drawn later (on top)
};

} // namespace Quillfen::Engine
