// The sound player: one source for overlapping effects, one looping music source, under the
// audio root that survives scene loads. Clips load on first use from the resources ("Audios/Click"),
// asynchronously, and stay cached.
// Muting is the settings manager's business (it sets each source's mute flag); the player never
// looks at the switches. Main thread only.
#pragma once

#include "audio/AudioConfigObject.h"
#include "audio/AudioMusicCode.h"
#include "audio/AudioSoundCode.h"
#include "engine/AudioSource.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

#include <map>
#include <memory>
#include <string_view>

namespace Quillfen {

class AudioManager {
public:
    AudioManager() = delete;

    static constexpr std::string_view TAG = "ZZ[AudioManager]";

    static const std::map<std::int32_t, AudioConfigObject>& AudioSoundConfigs();
    static const std::map<std::int32_t, AudioConfigObject>& AudioMusicConfigs();

    static Engine::SceneObject& AudioRoot();        // made on first use, and again when it was destroyed
    static Engine::AudioSource& SoundSouce2D();     // the child "SoundSource2D"
    static Engine::AudioSource& MusicSource2D();    // the child "MusicSource2D"

    static const AudioConfigObject* GetSoundConfig(AudioSoundCode audioCode);   // null when not in the table
    static const AudioConfigObject* GetMusicConfig(AudioMusicCode audioCode);

    static void PlaySound(AudioSoundCode audioCode);
    static void PlayMusic(AudioMusicCode audioCode);
    static void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip, const AudioConfigObject& config);

    static void Unload(AudioSoundCode audioCode);
    static void Unload(AudioMusicCode audioCode);
    static void Unload(const AudioConfigObject& config);

    static bool IsClipLoaded(std::string_view audioName);
    static void ResetForTest();

private:
    static Engine::Routine PlayRoutine(AudioConfigObject config);
    static void StartPlay(const AudioConfigObject& config);
};

} // namespace Quillfen
