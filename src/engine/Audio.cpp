/*
 * Keeps the current back-end in a function-local static that starts as a NullAudio; Install turns
 * null into a fresh one, so Backend has an object to dereference.
 */
#include "engine/Audio.h"

#include "engine/NullAudio.h"
#include "engine/ResetRegistry.h"

namespace Quillfen::Engine {

namespace {
std::shared_ptr<AudioBackend>& Current() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudio>();
    return backend;
}

const ResetRegistry::Entry s_reset(&Audio::ResetForTest);
} // namespace

AudioBackend& Audio::Backend() { return *Current(); }

void Audio::Install(std::shared_ptr<AudioBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_shared<NullAudio>();
}

void Audio::ResetForTest() { Current() = std::make_shared<NullAudio>(); }

} // namespace Quillfen::Engine
