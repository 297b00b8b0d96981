// The sound device behind the game's two sources: overlapping one-shot effects and one music
// source that plays a clip (looping or not), each with its own mute flag and its own level. NullAudio serves
// headless runs and tests; the SDL_mixer back-end lives in frontend/. Main thread only.
#pragma once

#include "engine/AudioClip.h"

#include <memory>
#include <string>

namespace Quillfen::Engine {

enum class AudioChannel { Sound, Music };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A clip made from a sound file's bytes (path names it), or null when they are not a sound.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::string& path, const std::string& bytes) = 0;
    // Plays once on the sound channel, on top of whatever it plays already; silent while muted.
    virtual void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) = 0;
    // Replaces what the music channel plays and starts from the beginning; silent while muted.
    virtual void PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual bool MusicPlaying() const = 0;
    // A muted channel keeps playing silently, so that unmuting resumes where the music is.
    virtual void SetMuted(AudioChannel channel, bool muted) = 0;
    virtual bool Muted(AudioChannel channel) const = 0;
    // The player's level of a channel (0..1, values outside clamped), over each clip's own volume;
    // it applies at once to what plays, and a muted channel keeps it for when it sounds again.
    virtual void SetLevel(AudioChannel channel, float level) = 0;
    virtual float Level(AudioChannel channel) const = 0;   // 1 until set
};

} // namespace Quillfen::Engine
