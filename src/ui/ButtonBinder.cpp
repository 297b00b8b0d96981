/*
 * Walks down from a root to find buttons and up from each button to find its handler, then
 * attaches a listener where that handler is the one being bound. A nested handler therefore keeps
 * its own buttons when an outer one binds the same root.
 */
#include "ui/ButtonBinder.h"

#include "engine/Button.h"
#include "ui/IButtonClickHandler.h"

#include <stdexcept>

namespace Quillfen {

IButtonClickHandler* ButtonBinder::HandlerOf(const Engine::SceneObject& from) {
    for (const Engine::SceneObject* at = &from; at; at = at->Parent())
        for (const auto& c : at->Components())
            if (auto* handler = dynamic_cast<IButtonClickHandler*>(c.get())) return handler;
    return nullptr;
}

void ButtonBinder::CollectButtons(Engine::SceneObject& root, std::vector<Engine::Button*>& out) {
    if (auto* button = root.GetComponent<Engine::Button>()) out.push_back(button);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectButtons(*root.Child(i), out);
}

void ButtonBinder::Bind(Engine::Component& handler, Engine::SceneObject& root) {
    auto* target = dynamic_cast<IButtonClickHandler*>(&handler);
    if (!target) throw std::invalid_argument("ButtonBinder::Bind: the handler must implement IButtonClickHandler");
    std::vector<Engine::Button*> buttons;
    CollectButtons(root, buttons);
    for (Engine::Button* button : buttons) {
        // This tests whether arg is set, not its value, so an arg of 0 is bound too.
        if (!button->arg || HandlerOf(button->Object()) != target) continue;
        const int arg = *button->arg;
        // target points into the component self refers to, so self must be tested before target is
        // used.
        Engine::Ref<Engine::Component> self(&handler);
        button->AddListener([self, target, arg] {
            if (self) target->OnButtonClickEvent(arg);
        });
    }
}

} // namespace Quillfen
