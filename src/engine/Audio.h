// The back-end the game plays through: a NullAudio until the front-end installs its own.
#pragma once

#include "engine/AudioBackend.h"

#include <memory>

namespace Quillfen::Engine {

class Audio {
public:
    Audio() = delete;
    static AudioBackend& Backend();
    static void Install(std::shared_ptr<AudioBackend> backend);   // null installs a fresh NullAudio
    static void ResetForTest();                                   // a fresh NullAudio
};

} // namespace Quillfen::Engine
