#include "audio/AudioManager.h"

#include "engine/Audio.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "foundation/CoroutineExecuter.h"
#include "foundation/ZLog.h"

#include <set>
#include <string>

namespace Quillfen {

namespace {
using Engine::AudioChannel;
using Engine::AudioClip;
using Engine::AudioSource;
using Engine::SceneObject;

struct State {
    Engine::Ref<SceneObject> audioRoot;
    Engine::Ref<AudioSource> soundSource, musicSource;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clipDict;
    std::set<std::string, std::less<>> loadingHash;
    std::set<std::string, std::less<>> reported;   // clips whose failure was logged once already
};

State& S() { return Engine::ResetRegistry::Static<State>(&AudioManager::ResetForTest); }

// Sets an empty bundle name, which sends PlayRoutine to the built-in resources, and full volume.
AudioConfigObject Entry(const char* name, bool isMusic) { return {name, "", "Audios/", isMusic, 1}; }

// insert reports whether the name was new, so a second failure of the same clip logs nothing.
void ReportOnce(State& s, const std::string& name, const std::string& line) {
    if (s.reported.insert(name).second) ZLog::E(AudioManager::TAG, line);
}

// Clears a clip's loading mark however its load ends, a routine stopped early included, so the
// next request loads it again instead of being dropped as a duplicate for the rest of the run.
struct LoadingMark {
    std::string name;
    ~LoadingMark() { S().loadingHash.erase(name); }
};

const AudioConfigObject* ConfigOf(const std::map<std::int32_t, AudioConfigObject>& table, std::int32_t code) {
    auto it = table.find(code);
    return it == table.end() ? nullptr : &it->second;
}

// Returns the cached source while it lives, and otherwise looks the child up by name under the
// root. The names must match those AudioRoot creates, or this throws.
AudioSource& FindSource(Engine::Ref<AudioSource>& cached, const char* child) {
    if (AudioSource* source = cached.Get()) return *source;
    SceneObject* object = AudioManager::AudioRoot().Find(child);
    AudioSource* source = object ? object->GetComponent<AudioSource>() : nullptr;
    if (!source) throw std::logic_error(std::string("AudioRoot lacks the child ") + child + " with an AudioSource");
    cached = Engine::Ref<AudioSource>(source);
    return *source;
}
} // namespace

const std::map<std::int32_t, AudioConfigObject>& AudioManager::AudioSoundConfigs() {
    // Code 0 has no entry, so playing it logs an error and starts nothing.
    static const std::map<std::int32_t, AudioConfigObject> table = {
        {1, Entry("Click", false)},     {2, Entry("Right", false)},     {3, Entry("Wrong", false)},
        {4, Entry("Win", false)},       {5, Entry("Upgrade", false)},   {6, Entry("RedComing", false)},
        {7, Entry("PointGet", false)},  {8, Entry("LotteryTick", false)}, {9, Entry("Wheel", false)},
    };
    return table;
}

const std::map<std::int32_t, AudioConfigObject>& AudioManager::AudioMusicConfigs() {
    static const std::map<std::int32_t, AudioConfigObject> table = {{1, Entry("Bgm1", true)}};
    return table;
}

// Builds the root on first use and again whenever the old one is gone, so callers need not check
// for it.
SceneObject& AudioManager::AudioRoot() {
    State& s = S();
    SceneObject* root = s.audioRoot.Get();
    // A root marked as destroyed counts as missing even if the reference still yields it.
    if (root && !root->IsDestroyed()) return *root;
    // The two outputs, as the shipped "AudioRoot" template lays them out.
    root = SceneObject::Create("AudioRoot");
    SceneObject::Create("SoundSource2D", root)->AddComponent<AudioSource>(AudioChannel::Sound);
    SceneObject::Create("MusicSource2D", root)->AddComponent<AudioSource>(AudioChannel::Music);
    // Keeps the sources through a scene change, so music can play on.
    root->DontDestroyOnLoad();
    s.audioRoot = Engine::Ref<SceneObject>(root);
    // The cached sources belonged to the former root; emptied, they are looked up again under the
    // new one.
    s.soundSource = {};
    s.musicSource = {};
    return *root;
}

AudioSource& AudioManager::SoundSouce2D() {
    AudioRoot();
    return FindSource(S().soundSource, "SoundSource2D");
}

AudioSource& AudioManager::MusicSource2D() {
    AudioRoot();
    return FindSource(S().musicSource, "MusicSource2D");
}

const AudioConfigObject* AudioManager::GetSoundConfig(AudioSoundCode audioCode) {
    return ConfigOf(AudioSoundConfigs(), static_cast<std::int32_t>(audioCode));
}

const AudioConfigObject* AudioManager::GetMusicConfig(AudioMusicCode audioCode) {
    return ConfigOf(AudioMusicConfigs(), static_cast<std::int32_t>(audioCode));
}

void AudioManager::PlaySound(AudioSoundCode audioCode) {
    if (const AudioConfigObject* config = GetSoundConfig(audioCode))
        StartPlay(*config);
    else
        ZLog::E(TAG, "未配置的audio; code = " + ToString(audioCode));
}

void AudioManager::PlayMusic(AudioMusicCode audioCode) {
    if (const AudioConfigObject* config = GetMusicConfig(audioCode))
        StartPlay(*config);
    else
        ZLog::E(TAG, "未配置的audio; code = " + ToString(audioCode));
}

void AudioManager::StartPlay(const AudioConfigObject& config) {
    AudioRoot();   // the sources exist before the first clip arrives
    // A clip already loaded plays at once, as the routine's first step would: no routine for it.
    const State& s = S();
    if (const auto it = s.clipDict.find(config.AudioName); it != s.clipDict.end()) {
        PlayClip(it->second, config);
        return;
    }
    CoroutineExecuter::Instance().StartRoutine(PlayRoutine(config));
}

// Takes the entry by value, so the routine has its own copy across the waits whatever becomes of
// the caller's.
Engine::Routine AudioManager::PlayRoutine(AudioConfigObject config) {
    {
        State& s = S();
        // A cached clip plays without any wait.
        if (auto it = s.clipDict.find(config.AudioName); it != s.clipDict.end()) {
            PlayClip(it->second, config);
            co_return;
        }
        if (s.loadingHash.contains(config.AudioName)) co_return;   // dropped, not queued
        s.loadingHash.insert(config.AudioName);
    }
    // Made only after this routine has entered the name itself. A dropped duplicate must return
    // before this point, or its mark would erase that of the load still running.
    LoadingMark mark{config.AudioName};
    if (!config.BundleName.empty()) {
        // No bundle of clips ships with the game; a table entry naming one has nothing to load.
        ZLog::E(TAG, "request assetbundle  == null; AudioName=" + config.AudioName);
        co_return;
    }
    const std::string path = Engine::Resources::Join(config.Url, config.AudioName);
    std::shared_ptr<Engine::ResourceRequest> request = Engine::Resources::LoadAsync(path);
    // Polled with NextFrame: GCC 12 destroys a co_await operand's temporary twice, so a
    // WaitUntil lambda holding the shared_ptr would drop the request one time too many.
    while (!request->IsDone()) co_await Engine::NextFrame();
    State& s = S();
    // Refers to data inside the request, which stays alive because the routine holds its
    // shared_ptr to the end.
    const Engine::ResourceResult& result = request->Result();
    if (!result) {
        // Logged once per clip: a game shipped without its sounds still plays, silently.
        ReportOnce(s, config.AudioName, "no sound clip: " + result.error);
        co_return;
    }
    std::shared_ptr<AudioClip> clip = Engine::Audio::Backend().LoadClip(path, result.data);
    if (!clip) {
        ReportOnce(s, config.AudioName, "not a sound clip: " + path + " (" + result.file.string() + ")");
        co_return;
    }
    // Cached before playing, so the next request for this name skips the load.
    s.clipDict[config.AudioName] = clip;
    PlayClip(clip, config);
}

void AudioManager::PlayClip(const std::shared_ptr<AudioClip>& clip, const AudioConfigObject& config) {
    if (config.IsMusic) {
        AudioSource& music = MusicSource2D();
        // The one music source holds a single clip, so new music takes the place of the old.
        music.SetClip(clip);
        music.SetVolume(config.Volume);
        music.SetLoop(true);
        music.Play();
    } else {
        SoundSouce2D().PlayOneShot(clip, config.Volume);
    }
}

// A code without an entry is ignored here, without the error that playing it logs.
void AudioManager::Unload(AudioSoundCode audioCode) {
    if (const AudioConfigObject* config = GetSoundConfig(audioCode)) Unload(*config);
}

void AudioManager::Unload(AudioMusicCode audioCode) {
    if (const AudioConfigObject* config = GetMusicConfig(audioCode)) Unload(*config);
}

void AudioManager::Unload(const AudioConfigObject& config) {
    // A source still holding the clip keeps it alive. A load in progress is not stopped and puts
    // its clip in the cache when it ends.
    S().clipDict.erase(config.AudioName);   // the clip's data goes with its last holder
}

bool AudioManager::IsClipLoaded(std::string_view audioName) { return S().clipDict.contains(audioName); }

// Lets go of the root without destroying the object; the next use builds a new one. Clearing
// reported lets each failure be logged again.
void AudioManager::ResetForTest() {
    State& s = S();
    s.audioRoot = {};
    s.soundSource = {};
    s.musicSource = {};
    s.clipDict.clear();
    s.loadingHash.clear();
    s.reported.clear();
}

} // namespace Quillfen
