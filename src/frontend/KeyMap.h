// SDL's key presses as the engine's keys: arrows, Tab (with Shift: Shift+Tab), the number row and
// the keypad digits, Q to P, BackSpace, Return (and the keypad's Enter; with Alt: Alt+Return), Escape
// (and a phone's back key), F11. Held keys repeat only where a repeat means something (moving a
// focus, taking back).
#pragma once

#include "engine/Keyboard.h"

#include <SDL.h>

#include <optional>

namespace Quillfen::Frontend {

class KeyMap {
public:
    KeyMap() = delete;
    static std::optional<Engine::Key> KeyOf(SDL_Keycode sym, Uint16 mod);   // none for keys the game ignores
    static bool Repeats(Engine::Key key);   // a held key sends it again
};

} // namespace Quillfen::Frontend
