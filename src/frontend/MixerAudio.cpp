/*
 * Plays effects and one music stream through SDL_mixer, with clips made from file bytes held in
 * memory. Open must succeed before there is an object, and the destructor closes what it opened.
 * The volumes last asked for, the player's levels and the mute flags are stored apart; each change
 * recomputes the mixer's volume from them, so no setting overwrites another.
 */
#include "frontend/MixerAudio.h"

#include "engine/EngineLog.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Quillfen::Frontend {

namespace {

// A clip keeps its file's bytes: the music stream reads them while it plays, and the effect
// is decoded from them the first time it is played.
class MixerClip final : public Engine::AudioClip {
public:
    // Opening the bytes as a stream checks that they are a sound without decoding all of them.
    MixerClip(std::string path, std::string bytes) : AudioClip(std::move(path)), _bytes(std::move(bytes)) {
        // The stream points into _bytes and makes no copy, so the string must stay unchanged as
        // long as the clip lives. The final 1 lets SDL_mixer close the RWops, which does not free
        // the bytes.
        _music = Mix_LoadMUS_RW(SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size())), 1);
    }
    // Runs before the members are destroyed, so the stream is freed while its bytes still exist.
    ~MixerClip() override {
        if (_chunk) Mix_FreeChunk(_chunk);
        if (_music) Mix_FreeMusic(_music);
    }
    Mix_Music* Music() const { return _music; }
    Mix_Chunk* Chunk() {
        // The flag makes a failed decode final: later plays return null at once, without another
        // attempt or a second warning.
        if (!_chunk && !_decodeFailed) {
            _chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size())), 1);
            if (!_chunk) {
                _decodeFailed = true;
                Engine::EngineLog::Warning("sound " + Path() + " cannot be decoded: " + Mix_GetError());
            }
        }
        return _chunk;
    }

private:
    std::string _bytes;
    Mix_Music* _music = nullptr;
    Mix_Chunk* _chunk = nullptr;
    bool _decodeFailed = false;
};

} // namespace

// The audio subsystem starts first and is shut down again if the device does not open, so a null
// result leaves no subsystem reference behind.
std::shared_ptr<MixerAudio> MixerAudio::Open() {
    const char* driver = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        driver = SDL_GetCurrentAudioDriver();
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            // Matches the size of _clipVolume, which is indexed by mixer channel.
            Mix_AllocateChannels(kChannels);
            Mix_Init(MIX_INIT_OGG);
            Engine::EngineLog::Info(std::string("audio: SDL_mixer on ") + (driver ? driver : "?"));
            return std::shared_ptr<MixerAudio>(new MixerAudio());
        }
        Engine::EngineLog::Warning(std::string("audio: no sound device (") + Mix_GetError() + "); the game goes on silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Engine::EngineLog::Warning(std::string("audio: no sound driver (") + SDL_GetError() + "); the game goes on silently");
    return nullptr;
}

// Everything is halted and this object's hold on the music clip dropped while the mixer is still
// open, since freeing a stream needs SDL_mixer; the subsystem goes last.
MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _music.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::MixerVolume(float volume) {
    // Clamps first, then scales to 0..128 and rounds: 0.5 gives 64, and 1.5 gives 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Gives null for empty bytes or for data SDL_mixer cannot open as music, so a clip returned from
// here has a stream.
std::shared_ptr<Engine::AudioClip> MixerAudio::LoadClip(const std::string& path, const std::string& bytes) {
    if (bytes.empty()) return nullptr;
    auto clip = std::make_shared<MixerClip>(path, bytes);
    return clip->Music() ? clip : nullptr;
}

void MixerAudio::PlayOneShot(const std::shared_ptr<Engine::AudioClip>& clip, float volume) {
    // The cast gives null for a null clip as well as for a clip of another backend; both are
    // ignored.
    auto* mixer = dynamic_cast<MixerClip*>(clip.get());
    Mix_Chunk* chunk = mixer ? mixer->Chunk() : nullptr;
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= kChannels) return;   // every channel busy: this one is skipped
    // The channel is known only once playing has begun, so its volume is stored and applied
    // afterwards, replacing what the channel's previous effect left there.
    _clipVolume[static_cast<std::size_t>(channel)] = volume;
    ApplySound(channel);
}

void MixerAudio::PlayMusic(const std::shared_ptr<Engine::AudioClip>& clip, float volume, bool loop) {
    auto* mixer = dynamic_cast<MixerClip*>(clip.get());
    if (!mixer || !mixer->Music()) return;
    _musicVolume = volume;
    // Set before the start, so the first samples do not sound at the previous track's volume.
    ApplyMusic();
    // SDL_mixer takes -1 as endless and 1 as a single pass.
    if (Mix_PlayMusic(mixer->Music(), loop ? -1 : 1) != 0) {
        Engine::EngineLog::Warning("music " + clip->Path() + " cannot play: " + Mix_GetError());
        return;
    }
    // Replaced only after the new stream has started, so the old clip is not freed while it still
    // plays. StopMusic leaves it held until the next track or the destructor.
    _music = clip;
}

void MixerAudio::StopMusic() { Mix_HaltMusic(); }

bool MixerAudio::MusicPlaying() const { return Mix_PlayingMusic() != 0; }

void MixerAudio::ApplySound(int channel) const {
    // A clip at 0.5 under a level of 0.5 gives 0.25, which is 32 of 128. Muting leaves both
    // factors stored, so unmuting restores the same volume.
    Mix_Volume(channel, _soundMuted ? 0 : MixerVolume(_clipVolume[static_cast<std::size_t>(channel)] * _soundLevel));
}

void MixerAudio::ApplyMusic() const { Mix_VolumeMusic(_musicMuted ? 0 : MixerVolume(_musicVolume * _musicLevel)); }

void MixerAudio::SetMuted(Engine::AudioChannel channel, bool muted) {
    if (channel == Engine::AudioChannel::Music) {
        _musicMuted = muted;
        ApplyMusic();
        return;
    }
    _soundMuted = muted;
    // Effects already sounding change at once; idle channels are set too, harmlessly, as
    // PlayOneShot sets them again.
    for (int c = 0; c < kChannels; ++c) ApplySound(c);
}

void MixerAudio::SetLevel(Engine::AudioChannel channel, float level) {
    level = std::clamp(level, 0.0f, 1.0f);
    if (channel == Engine::AudioChannel::Music) {
        _musicLevel = level;
        ApplyMusic();
        return;
    }
    _soundLevel = level;
    for (int c = 0; c < kChannels; ++c) ApplySound(c);
}

// The player's setting, unchanged by muting.
float MixerAudio::Level(Engine::AudioChannel channel) const {
    return channel == Engine::AudioChannel::Sound ? _soundLevel : _musicLevel;
}

bool MixerAudio::Muted(Engine::AudioChannel channel) const {
    return channel == Engine::AudioChannel::Sound ? _soundMuted : _musicMuted;
}

int MixerAudio::SoundsPlaying() const { return Mix_Playing(-1); }

// A volume of -1 asks SDL_mixer for the current value without changing it.
int MixerAudio::MusicVolume() const { return Mix_VolumeMusic(-1); }

int MixerAudio::SoundVolume(int channel) const { return Mix_Volume(channel, -1); }

} // namespace Quillfen::Frontend
