// The sound device through SDL_mixer: one-shot effects on mixer channels that may overlap, one
// music stream. Muting turns a channel's volume to 0 and lets it play on, so unmuting resumes
// where the music is. Without a sound device Open gives null and the game stays on NullAudio.
#pragma once

#include "engine/AudioBackend.h"

#include <array>
#include <memory>

namespace Quillfen::Frontend {

class MixerAudio final : public Engine::AudioBackend {
public:
    // The opened device, or null after one log line when there is none (no card, no driver).
    static std::shared_ptr<MixerAudio> Open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& path, const std::string& bytes) override;
    void PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip, float volume) override;
    void PlayMusic(const std::shared_ptr<Engine::AudioClip>& clip, float volume, bool loop) override;
    void StopMusic() override;
    bool MusicPlaying() const override;
    void SetMuted(Engine::AudioChannel channel, bool muted) override;
    bool Muted(Engine::AudioChannel channel) const override;

    int SoundsPlaying() const;     // effects sounding now (muted ones too)
    int MusicVolume() const;       // the mixer's music volume, 0..128
    static constexpr int kChannels = 16;

private:
    MixerAudio() = default;
    static int MixerVolume(float volume);

    std::array<int, kChannels> _channelVolume{};   // what each channel plays at when not muted
    std::shared_ptr<Engine::AudioClip> _music;     // kept alive while it streams
    float _musicVolume = 1;
    bool _soundMuted = false, _musicMuted = false;
};

} // namespace Quillfen::Frontend
