#include "engine/Button.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace Quillfen::Engine {

bool Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // A listener may add or remove listeners or destroy the screen: the ones there were are called.
    // Almost every button has one, which needs no copy of the list.
    if (_listeners.size() == 1) {
        const auto only = _listeners.front();
        Call(*only);
        return true;
    }
    const auto listeners = _listeners;
    for (const auto& listener : listeners) Call(*listener);
    return true;
}

void Button::Call(const std::function<void()>& listener) {
    try {
        listener();
    } catch (...) {   // the error boundary, with the button's path made only when it is needed
        Engine::LogException("Exception in button " + Object().Path(), std::current_exception());
    }
}

} // namespace Quillfen::Engine
