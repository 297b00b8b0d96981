// The silent back-end: bytes that start like a WAV, OGG, MP3 or FLAC file make a clip, and
// every play is recorded, so that headless runs go on and tests can see what would have been heard.
#pragma once

#include "engine/AudioBackend.h"

#include <set>
#include <string>
#include <vector>

namespace Quillfen::Engine {

class NullAudio final : public AudioBackend {
public:
    struct Play {
        AudioChannel channel;
        std::string path;
        float volume;
        bool loop;    // music only
        bool muted;   // the channel's mute flag when it started
        float level;  // the channel's level when it started
    };

    std::shared_ptr<AudioClip> LoadClip(const std::string& path, const std::string& bytes) override;
    static bool LooksLikeSound(const std::string& bytes);
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) override;
    void PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void StopMusic() override;
    bool MusicPlaying() const override { return _musicPlaying; }
    void SetMuted(AudioChannel channel, bool muted) override;
    bool Muted(AudioChannel channel) const override;
    void SetLevel(AudioChannel channel, float level) override;
    float Level(AudioChannel channel) const override;

    void SetMissing(const std::string& path) { _missing.insert(path); }   // LoadClip of it gives null
    const std::vector<Play>& Plays() const { return _plays; }
    const std::vector<std::string>& Loads() const { return _loads; }   // every LoadClip path, in order
    std::size_t PlayCount(AudioChannel channel, const std::string& path) const;
    const std::string& MusicPath() const { return _musicPath; }          // last music started

private:
    std::set<std::string> _missing;
    std::vector<Play> _plays;
    std::vector<std::string> _loads;
    std::string _musicPath;
    bool _musicPlaying = false;
    bool _soundMuted = false, _musicMuted = false;
    float _soundLevel = 1, _musicLevel = 1;
};

} // namespace Quillfen::Engine
