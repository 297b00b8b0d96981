// The sound device through SDL_mixer: one-shot effects on mixer channels that may overlap, one
// music stream. A mixer channel plays at its clip's volume times the player's level; muting turns
// it to 0 and lets it play on, so unmuting resumes where the music is. Without a sound device Open gives null and the game stays on NullAudio.
#pragma once

#include "engine/AudioBackend.h"

#include <array>
#include <memory>

namespace Quillfen::Frontend {

class MixerAudio final : public Engine::AudioBackend {
public:
    // The opened device, or null after one log line when there is none (no card, no driver).
    [[nodiscard]] static std::shared_ptr<MixerAudio> Open();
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
    void SetLevel(Engine::AudioChannel channel, float level) override;
    float Level(Engine::AudioChannel channel) const override;

    int SoundsPlaying() const;     // effects sounding now (muted ones too)
    int MusicVolume() const;       // the mixer's music volume, 0..128
    int SoundVolume(int channel) const;   // the mixer's volume of an effects channel, 0..128
    static constexpr int kChannels = 16;

private:
    MixerAudio() = default;
    static int MixerVolume(float volume);
    void ApplySound(int channel) const;
    void ApplyMusic() const;

    std::array<float, kChannels> _clipVolume{};   // the volume of the clip each channel plays
    std::shared_ptr<Engine::AudioClip> _music;    // kept alive while it streams
    float _musicVolume = 1;
    float _soundLevel = 1, _musicLevel = 1;
    bool _soundMuted = false, _musicMuted = false;
};

} // namespace Quillfen::Frontend
