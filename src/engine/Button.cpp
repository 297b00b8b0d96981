#include "engine/Button.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace Quillfen::Engine {

bool Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // A listener may add or remove listeners or destroy the screen: call a copy.
    const auto listeners = _listeners;
    for (const auto& listener : listeners)
        Engine::Guard("Exception in button " + Object().Path(), listener);
    return true;
}

} // namespace Quillfen::Engine
