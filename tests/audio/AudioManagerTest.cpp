/*
 * Checks how sound and music requests turn into clip loads and plays, with a NullAudio backend
 * that records both in place of a real device. A first request starts a load that ends on a later
 * frame, so the tests step a frame before they expect a play; once the clip is loaded, plays are
 * immediate. Clips are small files written into a temporary resource root, and files left out on
 * purpose or filled with the wrong content give the failure cases. Failures are observed through
 * the captured log.
 */
#include "audio/AudioManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/NullAudio.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "foundation/CoroutineExecuter.h"
#include "support/Process.h"
#include "support/QuillfenTest.h"

#include <filesystem>

namespace Quillfen::Test {
namespace {

using Engine::AudioChannel;

// The length 16 is given because the literal holds zero bytes; without it the string would end at
// the first of them. With the 28 zeros added, the content is 44 bytes long.
const std::string Wav = std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0');

class AudioManagerTest : public QuillfenTest {
protected:
    // The backend and the root are set before a test body can ask for a sound. Wrong and Wheel get
    // no file here, so that the bad-clip cases can decide what is found for them.
    AudioManagerTest() {
        Engine::Audio::Install(audio);
        Engine::Resources::SetRoots({root});
        for (const char* name : {"Click.wav", "Right.wav", "Win.wav", "Upgrade.wav", "Bgm1.ogg"})
            Write(std::string("Audios/") + name, name == std::string("Bgm1.ogg") ? "OggS\0\x02" : Wav);
    }

    void Write(const std::string& path, const std::string& bytes) { WriteFile(root / path, bytes); }

    const std::filesystem::path root = Engine::Platform::PersistentDataPath() / "resources";

    // Shared with Engine::Audio, so that the test keeps its own handle to read the recorded loads
    // and plays from.
    std::shared_ptr<Engine::NullAudio> audio = std::make_shared<Engine::NullAudio>();
};

TEST_F(AudioManagerTest, TwoClicksBeforeTheClipLoadedPlayItOnceThenEveryClickPlaysAtOnce) {
    AudioManager::PlaySound(AudioSoundCode::Click);
    AudioManager::PlaySound(AudioSoundCode::Click);
    EXPECT_TRUE(audio->Plays().empty());   // the load completes on a later frame
    Frames(1);
    // Both requests came before the clip was there, and they share one load and one play.
    EXPECT_EQ(audio->PlayCount(AudioChannel::Sound, "Audios/Click"), 1u);
    EXPECT_EQ(audio->Loads(), std::vector<std::string>{"Audios/Click"});

    AudioManager::PlaySound(AudioSoundCode::Click);
    AudioManager::PlaySound(AudioSoundCode::Click);
    // One play from before and two now, with no frame stepped in between and no second load.
    EXPECT_EQ(audio->PlayCount(AudioChannel::Sound, "Audios/Click"), 3u);   // overlapping, no frame needed
    EXPECT_EQ(audio->Loads().size(), 1u);
}

TEST_F(AudioManagerTest, ACodeOutsideTheTableIsLoggedAndPlaysNothing) {
    AudioManager::PlaySound(AudioSoundCode::None);
    // 7 is cast into the enum without a name of its own, so the log shows the bare number, whereas
    // None is logged by name.
    AudioManager::PlayMusic(static_cast<AudioMusicCode>(7));
    Frames(2);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "[ZZ]ZZ[AudioManager]: 未配置的audio; code = None"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "未配置的audio; code = 7"));
    EXPECT_TRUE(audio->Plays().empty());
}

TEST_F(AudioManagerTest, MusicLoopsAndRestartsWhenPlayedAgain) {
    AudioManager::PlayMusic(AudioMusicCode::Bgm1);
    Frames(1);
    AudioManager::PlayMusic(AudioMusicCode::Bgm1);
    // The second request came while the track could already be playing, and still starts a new
    // play.
    ASSERT_EQ(audio->PlayCount(AudioChannel::Music, "Audios/Bgm1"), 2u);
    EXPECT_TRUE(audio->Plays().back().loop);
    EXPECT_TRUE(AudioManager::MusicSource2D().IsPlaying());
}

TEST_F(AudioManagerTest, AMutedSoundSourceStillPlaysSilentlyAndMusicKeepsItsOwnFlag) {
    AudioManager::SoundSouce2D().SetMute(true);
    AudioManager::PlaySound(AudioSoundCode::Win);
    AudioManager::PlayMusic(AudioMusicCode::Bgm1);
    Frames(1);
    ASSERT_EQ(audio->Plays().size(), 2u);
    // Muting does not drop the request: the play is recorded with its muted flag. The flag must be
    // true for the sound channel and false for the music channel.
    for (const auto& play : audio->Plays()) EXPECT_EQ(play.muted, play.channel == AudioChannel::Sound) << play.path;
}

// A clip that cannot be used and the words that its log line must contain. The name is also the
// suffix of the test's name.
struct BadClip {
    const char* name;
    AudioSoundCode code;
    const char* file;    // written under Audios/, or null for none
    const char* bytes;
    const char* fragment;
};

void PrintTo(const BadClip& c, std::ostream* os) { *os << c.name; }

class AudioManagerBadClipTest : public AudioManagerTest, public ::testing::WithParamInterface<BadClip> {};

TEST_P(AudioManagerBadClipTest, IsLoggedOncePlaysNothingAndIsTriedAgainByTheNextRequest) {
    if (GetParam().file) Write(std::string("Audios/") + GetParam().file, GetParam().bytes);
    // Two full attempts, each with frames enough to fail before the next begins.
    for (int i = 0; i < 2; ++i) {
        AudioManager::PlaySound(GetParam().code);
        Frames(2);
    }
    // One line for two attempts: the failure is not logged again when the same clip fails again.
    EXPECT_EQ(log.Count(GetParam().fragment), 1u) << log.Dump();
    // The configuration is dereferenced directly, so each case has to use a sound code that has
    // one.
    EXPECT_FALSE(AudioManager::IsClipLoaded(AudioManager::GetSoundConfig(GetParam().code)->AudioName));
    EXPECT_TRUE(audio->Plays().empty());
    if (GetParam().file) {
        // A failed load is not remembered as finished, so the second request went to the backend
        // again.
        EXPECT_EQ(audio->Loads().size(), 2u);   // a later request tries again
    }
}

INSTANTIATE_TEST_SUITE_P(Clips, AudioManagerBadClipTest,
                         ::testing::Values(BadClip{"Missing", AudioSoundCode::Wrong, nullptr, "", "no sound clip"},
                                           BadClip{"NotASound", AudioSoundCode::Wheel, "Wheel.wav",
                                                   "<html></html>", "not a sound clip: Audios/Wheel"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AudioManagerTest, TheAudioRootSurvivesSceneLoadsAndIsRemadeWhenDestroyed) {
    auto& engine = Engine::Engine::Instance();
    engine.RegisterScene("home", [] {});
    // Only the address is compared after the scene load: the same object must still be there, not
    // a new one of the same name.
    Engine::SceneObject* audioRoot = &AudioManager::AudioRoot();
    EXPECT_NE(audioRoot->Find("SoundSource2D"), nullptr);
    EXPECT_NE(audioRoot->Find("MusicSource2D"), nullptr);
    engine.LoadScene("home");
    EXPECT_EQ(&AudioManager::AudioRoot(), audioRoot);

    Engine::SceneObject::Destroy(audioRoot);
    Frames(1);
    EXPECT_EQ(Engine::SceneObject::FindRoot("AudioRoot"), nullptr);   // made again on the next use
    // The root is back as soon as this call returns, before a frame is stepped; the clip itself is
    // played a frame later.
    AudioManager::PlaySound(AudioSoundCode::Click);
    EXPECT_NE(Engine::SceneObject::FindRoot("AudioRoot"), nullptr);
    Frames(1);
    EXPECT_EQ(audio->PlayCount(AudioChannel::Sound, "Audios/Click"), 1u);
}

TEST_F(AudioManagerTest, UnloadDropsTheClipSoTheNextPlayLoadsItAgain) {
    AudioManager::PlaySound(AudioSoundCode::Upgrade);
    Frames(1);
    EXPECT_TRUE(AudioManager::IsClipLoaded("Upgrade"));
    AudioManager::Unload(AudioSoundCode::Upgrade);
    // The unload takes effect at once. Two loads in the end, one before it and one after, show
    // that the clip was really fetched again.
    EXPECT_FALSE(AudioManager::IsClipLoaded("Upgrade"));
    AudioManager::PlaySound(AudioSoundCode::Upgrade);
    Frames(1);
    EXPECT_EQ(audio->Loads().size(), 2u);
}

TEST_F(AudioManagerTest, ALoadWhoseRoutineWasStoppedDoesNotBlockTheNextRequest) {
    AudioManager::PlaySound(AudioSoundCode::Click);
    // Stops the load before the frame in which it would have finished, so the first request is
    // lost.
    CoroutineExecuter::Instance().StopAllRoutines();
    Frames(1);
    EXPECT_TRUE(audio->Plays().empty());
    AudioManager::PlaySound(AudioSoundCode::Click);
    Frames(1);
    // The one play comes from the second request. If the stopped load were still held to be in
    // progress, that request would wait for it without end.
    EXPECT_EQ(audio->PlayCount(AudioChannel::Sound, "Audios/Click"), 1u);
}

} // namespace
} // namespace Quillfen::Test
