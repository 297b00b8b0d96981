// The keyboard for the screens: keys go to the top-most open screen that takes presses (the board
// first takes its own keys), and a focus moves between that screen's buttons with the arrows
// (nearest ahead) and Tab / Shift+Tab (template order, round the end), starting at the button the
// template marks "focusFirst" (Shift+Tab: at the last); Return presses the focused button, Left and
// Right move a focused slider's level instead of the focus. Up or down with no button ahead scrolls
// the screen's list (a drag target such as a grid view). A ring drawn around the focused button,
// outside it, shows where the focus is.
// Typed text goes to the same top-most screen (UIBase::OnText).
// GameApp installs it at boot; Escape stays the back key (UIBackKey).
#pragma once

#include "engine/Button.h"
#include "engine/Keyboard.h"
#include "engine/Ref.h"
#include "ui/UIBase.h"

#include <string_view>
#include <vector>

namespace Quillfen {

class UIKeyFocus {
public:
    static constexpr std::string_view TAG = "ZZ[UIKeyFocus]";
    // Under the UI root, on a canvas of its own drawn above the others, of the UI canvas's size.
    static constexpr std::string_view RingPath = "Focus Canvas/FocusRing";

    UIKeyFocus() = delete;

    static void Install();   // makes Engine::Keyboard run Press
    // True when the key moved the focus, pressed a button or a screen took it. A screen in front
    // with nothing to focus (the loading mask) keeps the keys from the screens it covers.
    static bool Press(Engine::Key key);
    static bool Type(std::string_view utf8);   // true when the top screen took the text

    static UIBase* TopScreen();                  // the screen keys go to, or null
    static Engine::Button* Focused();            // the focused button of the top screen, or null
    // The buttons of the screen a focus may rest on (active, interactable, focusable, of some
    // size), in template order.
    static std::vector<Engine::Button*> FocusableButtons(const UIBase& screen);
    // The ring around the focused button, or hidden when none is; called after every key and
    // every frame (by the ring's component), so the ring follows a moving button. A button of the
    // screen held by a finger or the mouse ends the focus until the next key.
    static void PlaceRing();
    static void ResetForTest();

private:
    static void Focus(Engine::Button* button);

    static inline Engine::Ref<Engine::Button> s_focused;
    static inline Engine::Ref<UIBase> s_screen;   // the screen s_focused belongs to
};

} // namespace Quillfen
