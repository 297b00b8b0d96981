// The device's back action (Esc in the window, the back key on a phone). The screens layer sets
// what it does; the front-end presses it from its input phase. Without a handler it does nothing.
#pragma once

#include <functional>

namespace Quillfen::Engine {

class BackKey {
public:
    using Handler = std::function<void()>;

    BackKey() = delete;
    static void SetHandler(Handler handler);   // replaces the one before; an empty one clears it
    static bool Press();                       // runs the handler inside the error boundary; false without one
    static void ResetForTest();
};

} // namespace Quillfen::Engine
