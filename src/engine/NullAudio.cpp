/*
 * Stands in for a sound device by keeping state and a log of plays instead of making sound.
 * LoadClip judges bytes by their signature, both play methods pass through Record, and Plays and
 * PlayCount read the log back.
 */
#include "engine/NullAudio.h"

#include <algorithm>
#include <string_view>

namespace Quillfen::Engine {

std::shared_ptr<AudioClip> NullAudio::LoadClip(const std::string& path, const std::string& bytes) {
    // Noted before the checks, so refused loads are listed too.
    _loads.push_back(path);
    if (path.empty() || _missing.contains(path) || !LooksLikeSound(bytes)) return nullptr;
    return std::make_shared<AudioClip>(path);
}

bool NullAudio::LooksLikeSound(const std::string& bytes) {
    const std::string_view b = bytes;
    if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE") return true;
    if (b.starts_with("OggS") || b.starts_with("fLaC") || b.starts_with("ID3")) return true;
    // An MPEG audio frame starts with eleven set bits: FF FB passes, since FB & E0 is E0, while FF
    // 1B does not.
    return b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF && (static_cast<unsigned char>(b[1]) & 0xE0) == 0xE0;
}

void NullAudio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    // A muted play is recorded as well, with the mute flag and level of this moment; later changes
    // leave the entry alone.
    Record(AudioChannel::Sound, clip->Path(), volume, false, _soundMuted, _soundLevel);
}

void NullAudio::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return;
    Record(AudioChannel::Music, clip->Path(), volume, loop, _musicMuted, _musicLevel);
    _musicPath = clip->Path();
    _musicPlaying = true;
}

void NullAudio::Record(AudioChannel channel, const std::string& path, float volume, bool loop, bool muted,
                       float level) {
    if (_plays.size() < kKeptPlays) {
        _plays.push_back({channel, path, volume, loop, muted, level});
        return;
    }
    // From here on the log is full and _next marks the oldest entry, which is the one to replace.
    Play& slot = _plays[_next];
    slot.channel = channel;
    slot.path.assign(path);
    slot.volume = volume;
    slot.loop = loop;
    slot.muted = muted;
    slot.level = level;
    _next = (_next + 1) % kKeptPlays;
}

std::vector<NullAudio::Play> NullAudio::Plays() const {
    // Until the ring is full _next is 0 and this copies everything. After 1025 plays _next is 1,
    // so slots 1 to 1023 come first and slot 0, the newest, last.
    std::vector<Play> inOrder(_plays.begin() + static_cast<std::ptrdiff_t>(_next), _plays.end());
    inOrder.insert(inOrder.end(), _plays.begin(), _plays.begin() + static_cast<std::ptrdiff_t>(_next));
    return inOrder;
}

// The path stays, so MusicPath still names the last music after a stop.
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

void NullAudio::SetLevel(AudioChannel channel, float level) {
    (channel == AudioChannel::Sound ? _soundLevel : _musicLevel) = std::clamp(level, 0.0f, 1.0f);
}

float NullAudio::Level(AudioChannel channel) const { return channel == AudioChannel::Sound ? _soundLevel : _musicLevel; }

} // namespace Quillfen::Engine
