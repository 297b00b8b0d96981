// Places the active children of its object one under another from its top edge: the first at
// `top` below it, each next `step` lower (their anchored y; children anchored at the top), so a
// child that hides leaves no gap and one that shows takes its place again. Every frame, after the
// updates (a child shown or hidden in them is placed in the same frame).
#pragma once

#include "engine/Component.h"

namespace Quillfen::Engine {

class StackLayout : public Component {
public:
    float top = 0;
    float step = 100;

    void Awake() override { Arrange(); }
    void LateUpdate(float /*dt*/) override { Arrange(); }
    void Arrange();
};

} // namespace Quillfen::Engine
