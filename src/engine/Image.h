// A picture drawn in its object's rectangle: a sprite by resource path (none draws a plain colour),
// tinted, optionally nine-sliced, and partly filled (horizontal, vertical or radial).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace Quillfen::Engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
public:
    std::string sprite;          // resource path of a PNG; empty draws a plain rectangle in `color`
    Color color;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;        // 0..1 of the fill method; radial fills clockwise from the top
    bool fillReverse = false;    // horizontal from the right, vertical from the top
    int slice = 0;               // nine-slice border in sprite pixels; 0 stretches the whole sprite
    bool preserveAspect = false;
    bool raycastTarget = false;  // takes presses even without a button

    void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
};

} // namespace Quillfen::Engine
