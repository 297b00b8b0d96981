/*
 * Stacks active children by writing only their anchored y: with top 20 and step 100, -20, -120,
 * -220.
 */
#include "engine/StackLayout.h"

#include "engine/SceneObject.h"

namespace Quillfen::Engine {

void StackLayout::Arrange() {
    float y = -top;
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        SceneObject* child = Object().Child(i);
        if (!child->ActiveSelf()) continue;
        child->Rect().anchoredPosition.y = y;
        y -= step;
    }
}

} // namespace Quillfen::Engine
