// Routes a template's buttons to their handler: every Button with an `arg` below a root whose
// nearest IButtonClickHandler (on its own object or above) is the given component calls that
// component's OnButtonClickEvent(arg). Screens bind in UIBase; button components call it in Awake.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <vector>

namespace Quillfen::Engine {
class Button;
}

namespace Quillfen {

class IButtonClickHandler;

class ButtonBinder {
public:
    ButtonBinder() = delete;
    // handler must implement IButtonClickHandler (std::invalid_argument otherwise).
    static void Bind(Engine::Component& handler, Engine::SceneObject& root);
    // The handler a button's presses go to: the nearest IButtonClickHandler on its object or above.
    static IButtonClickHandler* HandlerOf(const Engine::SceneObject& button);
    // Every Button on root and below, inactive ones included, depth first.
    static void CollectButtons(Engine::SceneObject& root, std::vector<Engine::Button*>& out);
};

} // namespace Quillfen
