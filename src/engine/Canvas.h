// Marks the object whose rectangle is the whole design canvas; layouts of objects below it are
// measured in its units, origin bottom-left, y up. Its size comes from its template ("size"):
// the UI root template is the one place that declares the game's design size.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Quillfen::Engine {

class Canvas : public Component {
public:
    Vec2 referenceSize{0, 0};   // none: nothing below it has an area until a size is given
    int sortOrder = 0;   // canvases with a higher order are drawn later (on top)
    float largeTextScale = 1;   // how much larger labels below it are drawn in large text ("largeText")
};

} // namespace Quillfen::Engine
