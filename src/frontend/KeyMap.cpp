/*
 * Turns one SDL key code and its modifier bits into at most one engine key, and tells separately
 * which engine keys a held press may send again. Both are pure lookups with no state; Repeats
 * works on the result of KeyOf, so keys that share an engine key repeat alike.
 */
#include "frontend/KeyMap.h"

namespace Quillfen::Frontend {

std::optional<Engine::Key> KeyMap::KeyOf(SDL_Keycode sym, Uint16 mod) {
    using Engine::Key;
    // SDL's digit codes run in order, so the distance from 1 is added to Digit1: SDLK_3 gives
    // Digit1 + 2. This needs Digit1 to Digit9 to stay consecutive in Key.
    if (sym >= SDLK_1 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (sym - SDLK_1));
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (sym - SDLK_KP_1));
    switch (sym) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab;
    case SDLK_0:
    case SDLK_KP_0: return Key::Digit0;
    case SDLK_q: return Key::Q;
    case SDLK_w: return Key::W;
    case SDLK_e: return Key::E;
    case SDLK_r: return Key::R;
    case SDLK_t: return Key::T;
    case SDLK_y: return Key::Y;
    case SDLK_u: return Key::U;
    case SDLK_i: return Key::I;
    case SDLK_o: return Key::O;
    case SDLK_p: return Key::P;
    case SDLK_BACKSPACE: return Key::BackSpace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return (mod & KMOD_ALT) ? Key::AltReturn : Key::Return;
    case SDLK_F11: return Key::F11;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    default: return std::nullopt;
    }
}

bool KeyMap::Repeats(Engine::Key key) {
    using Engine::Key;
    switch (key) {
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
    case Key::Tab:
    case Key::ShiftTab:
    case Key::BackSpace: return true;
    default: return false;
    }
}

} // namespace Quillfen::Frontend
