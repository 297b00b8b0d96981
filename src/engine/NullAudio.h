// The silent back-end: bytes that start like a WAV, OGG, MP3 or FLAC file make a clip, and the
// latest plays are recorded, so that headless runs go on and tests can see what would have been
// heard. Only the last kKeptPlays are kept: a long headless run plays sounds without end.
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

    static constexpr std::size_t kKeptPlays = 1024;

    void SetMissing(const std::string& path) { _missing.insert(path); }   // LoadClip of it gives null
    std::vector<Play> Plays() const;                                   // the kept plays, oldest first
    const std::vector<std::string>& Loads() const { return _loads; }   // every LoadClip path, in order
    std::size_t PlayCount(AudioChannel channel, const std::string& path) const;   // among the kept plays
    const std::string& MusicPath() const { return _musicPath; }          // last music started

private:
    // Into the ring: a slot is written over in place, so that a play once the ring is full allocates nothing.
    void Record(AudioChannel channel, const std::string& path, float volume, bool loop, bool muted, float level);

    std::set<std::string> _missing;
    std::vector<Play> _plays;   // a ring once full: _next is the oldest
    std::size_t _next = 0;
    std::vector<std::string> _loads;
    std::string _musicPath;
    bool _musicPlaying = false;
    bool _soundMuted = false, _musicMuted = false;
    float _soundLevel = 1, _musicLevel = 1;
};

} // namespace Quillfen::Engine
