// One of the two audio outputs, as a component of a scene object: the sound source plays
// overlapping one-shots, the music source one clip (looping when asked). The mute flag lives in
// the back-end's channel, so every source on a channel shares it. Main thread only.
#pragma once

#include "engine/AudioBackend.h"
#include "engine/Component.h"

#include <memory>

namespace Quillfen::Engine {

class AudioSource final : public Component {
public:
    explicit AudioSource(AudioChannel channel) : _channel(channel) {}

    AudioChannel Channel() const { return _channel; }

    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume);   // sound channel only

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    void Play();   // music channel only: the clip from the beginning, replacing what plays
    void Stop();
    bool IsPlaying() const;

    bool Mute() const;
    void SetMute(bool muted);

private:
    AudioChannel _channel;
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    bool _loop = false;
};

} // namespace Quillfen::Engine
