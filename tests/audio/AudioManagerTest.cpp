#include "audio/AudioManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/NullAudio.h"
#include "support/QuillfenTest.h"

namespace Quillfen::Test {
namespace {

using Engine::AudioChannel;

class AudioManagerTest : public QuillfenTest {
protected:
    AudioManagerTest() { Engine::Audio::Install(audio); }

    std::shared_ptr<Engine::NullAudio> audio = std::make_shared<Engine::NullAudio>();
};

TEST_F(AudioManagerTest, TwoClicksBeforeTheClipLoadedPlayItOnceThenEveryClickPlaysAtOnce) {
    AudioManager::PlaySound(AudioSoundCode::Click);
    AudioManager::PlaySound(AudioSoundCode::Click);
    EXPECT_TRUE(audio->Plays().empty());   // the load completes on a later frame
    Frames(1);
    EXPECT_EQ(audio->PlayCount(AudioChannel::Sound, "Audios/Click"), 1u);
    EXPECT_EQ(audio->Loads(), std::vector<std::string>{"Audios/Click"});

    AudioManager::PlaySound(AudioSoundCode::Click);
    AudioManager::PlaySound(AudioSoundCode::Click);
    EXPECT_EQ(audio->PlayCount(AudioChannel::Sound, "Audios/Click"), 3u);   // overlapping, no frame needed
    EXPECT_EQ(audio->Loads().size(), 1u);
}

TEST_F(AudioManagerTest, ACodeOutsideTheTableIsLoggedAndPlaysNothing) {
    AudioManager::PlaySound(AudioSoundCode::None);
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
    for (const auto& play : audio->Plays()) EXPECT_EQ(play.muted, play.channel == AudioChannel::Sound) << play.path;
}

TEST_F(AudioManagerTest, AMissingClipIsLoggedAndTriedAgainByTheNextRequest) {
    audio->SetMissing("Audios/Wrong");
    AudioManager::PlaySound(AudioSoundCode::Wrong);
    Frames(1);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "Audios/Wrong"));
    EXPECT_FALSE(AudioManager::IsClipLoaded("Wrong"));
    AudioManager::PlaySound(AudioSoundCode::Wrong);
    Frames(1);
    EXPECT_EQ(audio->Loads().size(), 2u);
    EXPECT_TRUE(audio->Plays().empty());
}

TEST_F(AudioManagerTest, TheAudioRootSurvivesSceneLoadsAndIsRemadeWhenDestroyed) {
    auto& engine = Engine::Engine::Instance();
    engine.RegisterScene("home", [] {});
    Engine::SceneObject* root = &AudioManager::AudioRoot();
    EXPECT_NE(root->Find("SoundSource2D"), nullptr);
    EXPECT_NE(root->Find("MusicSource2D"), nullptr);
    engine.LoadScene("home");
    EXPECT_EQ(&AudioManager::AudioRoot(), root);

    Engine::SceneObject::Destroy(root);
    Frames(1);
    EXPECT_EQ(Engine::SceneObject::FindRoot("AudioRoot"), nullptr);   // made again on the next use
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
    EXPECT_FALSE(AudioManager::IsClipLoaded("Upgrade"));
    AudioManager::PlaySound(AudioSoundCode::Upgrade);
    Frames(1);
    EXPECT_EQ(audio->Loads().size(), 2u);
}

} // namespace
} // namespace Quillfen::Test
