// Whether the game fills the screen or sits in a window. The game sets it from the player's
// settings and F11 / Alt+Return toggle it (Keyboard); the front-end's window follows it every
// frame, and the handler the settings set hears every change so that it can keep it. Headless
// runs keep the flag and show nothing. Main thread only.
#pragma once

#include <functional>

namespace Quillfen::Engine {

class WindowMode {
public:
    using Handler = std::function<void(bool fullscreen)>;

    WindowMode() = delete;

    static bool Fullscreen();
    // Changes the flag; the handler runs (inside the error boundary) only when it changed and
    // announce is true, so that applying a stored value does not store it again.
    static void SetFullscreen(bool fullscreen, bool announce = true);
    static void Toggle();                      // SetFullscreen(!Fullscreen())
    static void SetHandler(Handler handler);   // replaces the one before; an empty one clears it
    static void ResetForTest();                // windowed, no handler
};

} // namespace Quillfen::Engine
