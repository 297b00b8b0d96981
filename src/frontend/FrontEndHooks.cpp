/*
 * Builds the table of functions through which the engine reaches the SDL front-end. The
 * screenshot, label and notice hooks are direct calls, while the two window hooks create a
 * WindowWithSound. One runs it to its end within the call; the other hands back a function that
 * advances it a frame at a time.
 */
#include "frontend/FrontEndHooks.h"

#include "engine/Audio.h"
#include "engine/EngineLog.h"
#include "frontend/GameWindow.h"
#include "frontend/LabelReport.h"
#include "frontend/MixerAudio.h"
#include "frontend/OffscreenFrame.h"

#include <SDL.h>

namespace Quillfen::Frontend {

namespace {

// A window with the sound device, if there is one; the device takes over the mute switches and
// levels the game set so far, and is given back before the window goes.
struct WindowWithSound {
    explicit WindowWithSound(WindowSettings settings) : window(settings), audio(MixerAudio::Open()) {
        if (!audio) return;
        // Copied before Install, while Backend() still answers with the settings made so far.
        for (auto channel : {Engine::AudioChannel::Sound, Engine::AudioChannel::Music}) {
            audio->SetMuted(channel, Engine::Audio::Backend().Muted(channel));
            audio->SetLevel(channel, Engine::Audio::Backend().Level(channel));
        }
        Engine::Audio::Install(audio);
    }
    ~WindowWithSound() {
        // Runs before the members are destroyed, so the engine lets go of the device while the
        // window is still there.
        if (audio) Engine::Audio::Install(nullptr);
    }
    WindowWithSound(const WindowWithSound&) = delete;
    WindowWithSound& operator=(const WindowWithSound&) = delete;

    // Declared before audio on purpose: the window is built first and destroyed last.
    GameWindow window;
    std::shared_ptr<MixerAudio> audio;
};

} // namespace

Engine::FrontEnd MakeFrontEnd(WindowSettings window) {
    Engine::FrontEnd hooks;
    hooks.screenshot = [](const std::string& path) { return Screenshot::Save(path); };
    hooks.labels = [](std::ostream& out) { return LabelReport::Write(out); };
    hooks.runWindow = [window](std::optional<long> frames) {
        WindowSettings settings = window;
        settings.frames = frames;
        WindowWithSound open(settings);
        return open.window.Run();
    };
    hooks.openWindow = [window] {
        // Shared because std::function must be copyable and WindowWithSound is not. The window
        // stays open until the last copy of the returned function is gone, even after Frame has
        // returned false.
        auto open = std::make_shared<WindowWithSound>(window);
        return std::function<bool()>([open] { return open->window.Frame(); });
    };
    hooks.showNotice = [](const std::string& title, const std::string& text) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) != 0)
            Engine::EngineLog::Warning(std::string("the message box cannot be shown: ") + SDL_GetError());
    };
    return hooks;
}

} // namespace Quillfen::Frontend
