// The keys the game understands, as engine events: the front-end (SDL window) and the automation
// driver turn their input into a Key and call Press from the input phase. Escape is the device's
// back action (BackKey), F11 and Alt+Return toggle the full screen (WindowMode); every other key
// goes to the handler the screens layer sets. Text typed (the window's text input, the driver's
// `type`) goes as UTF-8 to a text handler of its own, beside the keys that typed it.
// Without a handler the other keys and the text do nothing. Knows nothing of SDL or of the game.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen::Engine {

enum class Key {
    Left, Right, Up, Down,
    Tab, ShiftTab,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,   // the number row, left to right
    Q, W, E, R, T, Y, U, I, O, P,                                                     // the row below it
    BackSpace, Return, Escape,
    F11, AltReturn,                                                                   // the full screen on and off
};

class Keyboard {
public:
    using Handler = std::function<bool(Key key)>;   // true when something took the key
    using TextHandler = std::function<bool(std::string_view utf8)>;   // true when something took the text

    Keyboard() = delete;
    static void SetHandler(Handler handler);   // replaces the one before; an empty one clears it
    // Escape presses the back key; any other key runs the handler inside the error boundary.
    // True when a handler took it.
    static bool Press(Key key);
    static void SetTextHandler(TextHandler handler);   // replaces the one before; an empty one clears it
    // Runs the text handler inside the error boundary; true when it took the text. The text is
    // what was typed, any bytes: the handler checks it.
    static bool Type(std::string_view utf8);
    static void ResetForTest();

    // The key's name as scripts write it: "Left", "Shift+Tab", "7", "Q", "BackSpace", "Return", ...
    static std::string_view Name(Key key);
    [[nodiscard]] static std::optional<Key> FromName(std::string_view name);   // exactly a Name; else none
    static std::string NameList();                               // every name, for a usage line

    // Its place in its row of the keyboard: the number row is row 0 ("1" at 0, "0" at 9), the
    // row from Q to P row 1; none for keys of neither row.
    struct RowPlace {
        int row = 0, column = 0;
    };
    static std::optional<RowPlace> PlaceInRow(Key key);
};

} // namespace Quillfen::Engine
