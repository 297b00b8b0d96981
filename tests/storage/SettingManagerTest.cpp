#include "audio/AudioManager.h"
#include "engine/Audio.h"
#include "engine/NullAudio.h"
#include "storage/SettingManager.h"
#include "storage/StorageTestSupport.h"

namespace Quillfen::Test {
namespace {

using Engine::AudioChannel;

class SettingManagerTest : public StorageFixture {
protected:
    SettingManagerTest() { Engine::Audio::Install(audio); }

    bool MusicMuted() const { return audio->Muted(AudioChannel::Music); }
    bool SoundMuted() const { return audio->Muted(AudioChannel::Sound); }
    SettingStoData StoredRecord() const {
        return nlohmann::ordered_json::parse(ReadFile(RecordPath("user1", "Setting"))).get<SettingStoData>();
    }

    std::shared_ptr<Engine::NullAudio> audio = std::make_shared<Engine::NullAudio>();
};

TEST_F(SettingManagerTest, AFirstStartMakesEverySwitchOnUnmutesAndSavesThreeTimes) {
    audio->SetMuted(AudioChannel::Music, true);
    audio->SetMuted(AudioChannel::Sound, true);
    SettingManager::Init();
    EXPECT_EQ(SettingManager::Data(), (SettingStoData{true, true, true}));
    EXPECT_FALSE(MusicMuted());
    EXPECT_FALSE(SoundMuted());
    EXPECT_EQ(cloud->UploadCount(), 3);
    EXPECT_EQ(StoredRecord(), (SettingStoData{true, true, true}));
    EXPECT_TRUE(log.Contains("[ZZ]ZZ[SettingManager]: LoadData = {\"IsMusicOn\":true,\"IsSoundOn\":true,\"IsVibrateOn\":true}"));
}

TEST_F(SettingManagerTest, MusicOffMutesOnlyTheMusicSource) {
    SettingManager::Init();
    SettingManager::SetIsMusicOn(false);
    EXPECT_TRUE(MusicMuted());
    EXPECT_FALSE(SoundMuted());
    EXPECT_FALSE(SettingManager::IsAllAudioMute());
    EXPECT_FALSE(StoredRecord().IsMusicOn);
}

TEST_F(SettingManagerTest, AllAudioMuteTurnsBothOffWithTwoSaves) {
    SettingManager::Init();
    const int before = cloud->UploadCount();
    SettingManager::SetIsAllAudioMute(true);
    EXPECT_TRUE(SettingManager::IsAllAudioMute());
    EXPECT_TRUE(MusicMuted() && SoundMuted());
    EXPECT_EQ(cloud->UploadCount(), before + 2);
    EXPECT_TRUE(SettingManager::IsVibrateOn());
}

TEST_F(SettingManagerTest, ShelvingAndUnshelvingRestoresMixedSwitchesAndTheMuteIsSavedMeanwhile) {
    SettingManager::Init();
    SettingManager::SetIsSoundOn(false);
    SettingManager::ShelveAudioSettingsAndMute();
    EXPECT_FALSE(StoredRecord().IsMusicOn);   // a restart now would find the shelved mute
    SettingManager::UnShelveAudioSettings();
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_FALSE(SettingManager::IsSoundOn());
    EXPECT_FALSE(MusicMuted());
    EXPECT_TRUE(SoundMuted());
}

TEST_F(SettingManagerTest, BeforeInitReadsAreOnAndWritesAreIgnored) {
    SettingManager::SetIsMusicOn(false);
    SettingManager::SetIsVibrateOn(false);
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_TRUE(SettingManager::IsVibrateOn());
    EXPECT_EQ(cloud->UploadCount(), 0);
    EXPECT_FALSE(MusicMuted());
}

TEST_F(SettingManagerTest, AStoredRecordLackingAKeyReadsThatSwitchAsOff) {
    WriteFile(RecordPath("user1", "Setting"), R"({"IsMusicOn":true,"Extra":5})");
    SettingManager::Init();
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_FALSE(SettingManager::IsSoundOn());
    EXPECT_FALSE(SettingManager::IsVibrateOn());
    EXPECT_TRUE(SoundMuted());
    EXPECT_FALSE(MusicMuted());
}

TEST_F(SettingManagerTest, ACloudRecordIsAdoptedSavedAndAppliedToTheSourcesAtOnce) {
    SettingManager::Init();
    StorageHelper::UpdateServerStorageData(
        R"({"Setting":"{\"IsMusicOn\":false,\"IsSoundOn\":true,\"IsVibrateOn\":false}"})");
    EXPECT_EQ(SettingManager::Data(), (SettingStoData{false, true, false}));
    EXPECT_TRUE(MusicMuted());
    EXPECT_FALSE(SoundMuted());
    EXPECT_EQ(StoredRecord(), (SettingStoData{false, true, false}));
}

TEST_F(SettingManagerTest, ACloudCopyWithoutSettingsKeepsTheCurrentRecord) {
    SettingManager::Init();
    SettingManager::SetIsSoundOn(false);
    StorageHelper::UpdateServerStorageData(R"({"Power":"{}"})");
    EXPECT_EQ(SettingManager::Data(), (SettingStoData{true, false, true}));
    EXPECT_TRUE(SoundMuted());
}

TEST_F(SettingManagerTest, ACorruptRecordLeadsToFreshSwitchesAndIsKeptAside) {
    WriteFile(RecordPath("user1", "Setting"), "{\"IsMusicOn\":tru");
    SettingManager::Init();
    EXPECT_EQ(SettingManager::Data(), (SettingStoData{true, true, true}));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "Setting")) << log.Dump();
    EXPECT_EQ(ReadFile(RecordPath("user1", "Setting.unreadable-1")), "{\"IsMusicOn\":tru");
    EXPECT_EQ(StoredRecord(), (SettingStoData{true, true, true}));
}

} // namespace
} // namespace Quillfen::Test
