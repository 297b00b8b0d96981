/*
 * Keeps one handler and runs it through Engine::Guard; Press tells whether a handler was set, not
 * whether it succeeded.
 */
#include "engine/BackKey.h"

#include "engine/Engine.h"
#include "engine/ResetRegistry.h"

namespace Quillfen::Engine {

namespace {
BackKey::Handler& Current() {
    static BackKey::Handler handler;
    return handler;
}
} // namespace

void BackKey::SetHandler(Handler handler) {
    // Registered once, at the first call; until then there is no handler to reset.
    static const ResetRegistry::Entry reset(&BackKey::ResetForTest);
    Current() = std::move(handler);
}

bool BackKey::Press() {
    if (!Current()) return false;
    const Handler handler = Current();   // the handler may replace itself
    Engine::Guard("Exception in the back key handler", handler);
    return true;
}

void BackKey::ResetForTest() { Current() = nullptr; }

} // namespace Quillfen::Engine
