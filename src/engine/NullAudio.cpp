#include "engine/NullAudio.h"

#include <algorithm>

namespace Quillfen::Engine {

std::shared_ptr<AudioClip> NullAudio::LoadClip(const std::string& path) {
    _loads.push_back(path);
    if (path.empty() || _missing.contains(path)) return nullptr;
    return std::make_shared<AudioClip>(path);
}

void NullAudio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    _plays.push_back({AudioChannel::Sound, clip->Path(), volume, false, _soundMuted});
}

void NullAudio::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return;
    _plays.push_back({AudioChannel::Music, clip->Path(), volume, loop, _musicMuted});
    _musicPath = clip->Path();
    _musicPlaying = true;
}

void NullAudio::StopMusic() { _musicPlaying = false; }

void NullAudio::SetMuted(AudioChannel channel, bool muted) {
    (channel == AudioChannel::Sound ? _soundMuted : _musicMuted) = muted;
}

bool NullAudio::Muted(AudioChannel channel) const {
    return channel == AudioChannel::Sound ? _soundMuted : _musicMuted;
}

std::size_t NullAudio::PlayCount(AudioChannel channel, const std::string& path) const {
    return static_cast<std::size_t>(std::count_if(_plays.begin(), _plays.end(), [&](const Play& p) {
        return p.channel == channel && p.path == path;
    }));
}

} // namespace Quillfen::Engine
