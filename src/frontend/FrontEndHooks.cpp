#include "frontend/FrontEndHooks.h"

#include "engine/Audio.h"
#include "frontend/GameWindow.h"
#include "frontend/MixerAudio.h"
#include "frontend/OffscreenFrame.h"

namespace Quillfen::Frontend {

Engine::FrontEnd MakeFrontEnd() {
    Engine::FrontEnd hooks;
    hooks.screenshot = [](const std::string& path) { return Screenshot::Save(path); };
    hooks.runWindow = [](std::optional<long> frames) {
        WindowSettings settings;
        settings.frames = frames;
        GameWindow window(settings);
        // The sound device, if there is one, takes over the mute switches the game set so far.
        std::shared_ptr<MixerAudio> audio = MixerAudio::Open();
        if (audio) {
            for (auto channel : {Engine::AudioChannel::Sound, Engine::AudioChannel::Music})
                audio->SetMuted(channel, Engine::Audio::Backend().Muted(channel));
            Engine::Audio::Install(audio);
        }
        const int status = window.Run();
        if (audio) Engine::Audio::Install(nullptr);
        return status;
    };
    return hooks;
}

} // namespace Quillfen::Frontend
