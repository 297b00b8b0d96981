/*
 * Keeps one process-wide text and passes each new one to the sink if one is set; a sink installed
 * later is not given the text already kept.
 */
#include "engine/Clipboard.h"

#include "engine/Engine.h"
#include "engine/ResetRegistry.h"

#include <utility>

namespace Quillfen::Engine {

namespace {
struct State {
    std::string text;
    Clipboard::Sink sink;
};

State& S() {
    static State state;
    return state;
}
} // namespace

void Clipboard::SetText(std::string text) {
    // Built on the first call only, so repeated calls register the reset once.
    static const ResetRegistry::Entry reset(&Clipboard::ResetForTest);
    S().text = std::move(text);
    if (!S().sink) return;
    const Sink sink = S().sink;   // the sink may replace itself
    Engine::Guard("Exception in the clipboard sink", [&] { sink(S().text); });
}

const std::string& Clipboard::Text() { return S().text; }

void Clipboard::SetSink(Sink sink) {
    static const ResetRegistry::Entry reset(&Clipboard::ResetForTest);
    S().sink = std::move(sink);
}

void Clipboard::ResetForTest() { S() = State{}; }

} // namespace Quillfen::Engine
