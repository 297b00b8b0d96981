// The placement of a scene object inside its parent's rectangle, as canvas layouts describe it:
// anchors (fractions of the parent), a pivot (fraction of itself), an offset and a size.
#pragma once

#include "engine/Math.h"

namespace Quillfen::Engine {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};     // offset of the pivot from the anchor point, in canvas units (y up)
    Vec2 sizeDelta{100, 100};    // size beyond the anchored span, in canvas units
    Vec2 scale{1, 1};
    float rotation = 0;          // degrees, counter-clockwise
};

} // namespace Quillfen::Engine
