/*
 * Routes key presses and typed text to the one handler set for each, and converts between keys and
 * their names. Press sends Escape to BackKey and the full-screen keys to WindowMode before it
 * looks at the handler, so these work without one and never reach it. The name table, FromName and
 * PlaceInRow rest on the order of the Key enum.
 */
#include "engine/Keyboard.h"

#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/ResetRegistry.h"
#include "engine/WindowMode.h"

#include <array>
#include <utility>

namespace Quillfen::Engine {

namespace {

Keyboard::Handler& Current() {
    static Keyboard::Handler handler;
    return handler;
}

// In the order of the enum, so that a key's name is at its own index.
constexpr std::array<std::string_view, 31> kNames = {
    "Left", "Right", "Up", "Down", "Tab", "Shift+Tab",
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P",
    "BackSpace", "Return", "Escape",
    "F11", "Alt+Return",
};
// Catches a missing or surplus name, but not two swapped ones; AltReturn has to stay the last key
// for the check to hold.
static_assert(kNames.size() == static_cast<std::size_t>(Key::AltReturn) + 1);

Keyboard::TextHandler& CurrentText() {
    static Keyboard::TextHandler handler;
    return handler;
}

} // namespace

void Keyboard::SetTextHandler(TextHandler handler) {
    // A local static, so the reset is registered once, at the first call.
    static const ResetRegistry::Entry reset(&Keyboard::ResetForTest);
    CurrentText() = std::move(handler);
}

bool Keyboard::Type(std::string_view utf8) {
    if (!CurrentText() || utf8.empty()) return false;
    const TextHandler handler = CurrentText();   // the handler may replace itself
    // Stays false when the handler throws, so the text counts as not taken.
    bool taken = false;
    Engine::Guard("Exception in the text handler", [&] { taken = handler(utf8); });
    return taken;
}

void Keyboard::SetHandler(Handler handler) {
    static const ResetRegistry::Entry reset(&Keyboard::ResetForTest);
    Current() = std::move(handler);
}

bool Keyboard::Press(Key key) {
    if (key == Key::Escape) return BackKey::Press();
    if (key == Key::F11 || key == Key::AltReturn) {
        WindowMode::Toggle();
        return true;
    }
    if (!Current()) return false;
    const Handler handler = Current();   // the handler may replace itself
    bool taken = false;
    Engine::Guard("Exception in the key handler (" + std::string(Name(key)) + ")", [&] { taken = handler(key); });
    return taken;
}

void Keyboard::ResetForTest() {
    Current() = nullptr;
    CurrentText() = nullptr;
}

std::string_view Keyboard::Name(Key key) { return kNames.at(static_cast<std::size_t>(key)); }

std::optional<Key> Keyboard::FromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string Keyboard::NameList() {
    std::string list;
    for (std::string_view name : kNames) (list += list.empty() ? "" : ", ") += name;
    return list;
}

// Subtracts the first key of the row, so each row must stay consecutive in the enum: Digit7 lies 6
// after Digit1 and gives row 0, column 6; R gives row 1, column 3.
std::optional<Keyboard::RowPlace> Keyboard::PlaceInRow(Key key) {
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(Key::Digit1) && k <= static_cast<int>(Key::Digit0))
        return RowPlace{0, k - static_cast<int>(Key::Digit1)};
    if (k >= static_cast<int>(Key::Q) && k <= static_cast<int>(Key::P)) return RowPlace{1, k - static_cast<int>(Key::Q)};
    return std::nullopt;
}

} // namespace Quillfen::Engine
