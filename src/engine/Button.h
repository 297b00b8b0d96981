// A pressable rectangle. The front-end (or the automation driver) calls Press(); the button calls
// its listeners in order, each inside the error boundary. A button may carry an integer `arg`
// that a screen's handler receives.
#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quillfen::Engine {

class Button : public Component {
public:
    std::optional<int> arg;
    bool interactable = true;
    float pressedScale = 0.94f;   // how far the front-end shrinks it while held
    bool focusable = true;        // the keyboard focus may rest on it (board cells have keys of their own)
    bool focusFirst = false;      // the keyboard focus starts here on its screen (its main action)
    bool hidden = false;          // no finger, mouse or focus reaches it: only code presses it (the automation)

    void AddListener(std::function<void()> listener) {
        _listeners.push_back(std::make_shared<const std::function<void()>>(std::move(listener)));
    }
    void RemoveAllListeners() { _listeners.clear(); }
    bool Press();                 // false when not interactable or not active

    bool held = false;            // set by the front-end while a finger or mouse button holds it

private:
    void Call(const std::function<void()>& listener);
    // Shared, so that a press keeps the ones it calls alive without copying them.
    std::vector<std::shared_ptr<const std::function<void()>>> _listeners;
};

} // namespace Quillfen::Engine
