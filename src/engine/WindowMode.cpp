/*
 * Holds the fullscreen flag and its one handler in a single static state. Toggle goes through
 * SetFullscreen, which ignores a value already set and so reports real changes only.
 */
#include "engine/WindowMode.h"

#include "engine/Engine.h"
#include "engine/ResetRegistry.h"

#include <utility>

namespace Quillfen::Engine {

namespace {
struct State {
    bool fullscreen = false;
    WindowMode::Handler handler;
};

State& S() {
    static State state;
    return state;
}
} // namespace

bool WindowMode::Fullscreen() { return S().fullscreen; }

void WindowMode::SetFullscreen(bool fullscreen, bool announce) {
    static const ResetRegistry::Entry reset(&WindowMode::ResetForTest);
    if (S().fullscreen == fullscreen) return;
    // Stored before the handler runs, so a handler that reads Fullscreen() sees the new value, and
    // setting that value again returns at the check above.
    S().fullscreen = fullscreen;
    if (!announce || !S().handler) return;
    const Handler handler = S().handler;   // the handler may replace itself
    Engine::Guard("Exception in the window mode handler", [&] { handler(fullscreen); });
}

void WindowMode::Toggle() { SetFullscreen(!Fullscreen()); }

void WindowMode::SetHandler(Handler handler) {
    static const ResetRegistry::Entry reset(&WindowMode::ResetForTest);
    S().handler = std::move(handler);
}

void WindowMode::ResetForTest() { S() = State{}; }

} // namespace Quillfen::Engine
