// The back key for the screens: it goes to the top-most open screen on the dialog layers (the top
// layer node first, the last sibling first) and lets that screen close itself its own way; with no
// dialog taking it, a full page below may (the home screen asks whether to quit). The boot screens
// above never see it. GameApp installs it at boot.
#pragma once

#include <string_view>

namespace Quillfen {

class UIBackKey {
public:
    static constexpr std::string_view TAG = "ZZ[UIBackKey]";
    static constexpr int FirstPageLayer = 0;     // layers 0 and 1 hold full pages (home, the board)
    static constexpr int FirstDialogLayer = 2;
    static constexpr int LastDialogLayer = 7;    // layers 8 and 9 hold the login, masks, tips and effects

    UIBackKey() = delete;

    static void Install();   // makes Engine::BackKey run Press
    // True when a screen took the press. Nothing happens while the login, the loading page or the
    // loading mask is open, since they cover or block the screens beneath them.
    static bool Press();
};

} // namespace Quillfen
