/*
 * Forwards calls to whichever back-end is installed at that moment, after checking that the
 * source's channel suits the request.
 */
#include "engine/AudioSource.h"

#include "engine/Audio.h"

#include <stdexcept>

namespace Quillfen::Engine {

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (_channel != AudioChannel::Sound)
        throw std::logic_error("AudioSource::PlayOneShot: one-shots go to the sound source; use Play for music");
    Audio::Backend().PlayOneShot(clip, volume);
}

void AudioSource::Play() {
    if (_channel != AudioChannel::Music)
        throw std::logic_error("AudioSource::Play: the sound source only plays one-shots; use PlayOneShot");
    // Volume and loop are handed over here only; changing them later has no effect until the next
    // Play.
    Audio::Backend().PlayMusic(_clip, _volume, _loop);
}

// Does nothing on a sound source, rather than throwing as Play does.
void AudioSource::Stop() {
    if (_channel == AudioChannel::Music) Audio::Backend().StopMusic();
}

// False for a sound source even while its one-shots are heard.
bool AudioSource::IsPlaying() const { return _channel == AudioChannel::Music && Audio::Backend().MusicPlaying(); }

bool AudioSource::Mute() const { return Audio::Backend().Muted(_channel); }

void AudioSource::SetMute(bool muted) { Audio::Backend().SetMuted(_channel, muted); }

} // namespace Quillfen::Engine
