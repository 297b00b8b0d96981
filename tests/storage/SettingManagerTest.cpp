/*
 * Checks that a settings change reaches three places together: the record on disk, the values
 * SettingManager answers with, and the engine's audio channels, text scale and window mode. A test
 * may write user1's record first, then calls Init, changes a setting or feeds in a cloud copy, and
 * compares the places. The cloud's upload count stands in for the number of saves, so tests that
 * count take it after Init, which on a first start uploads too. Setters called before Init must
 * have no effect. The parameterized suites feed one stored text per case and separate a bad value
 * that costs its own key from one that costs the whole record.
 */
#include "audio/AudioManager.h"
#include "engine/Audio.h"
#include "engine/NullAudio.h"
#include "engine/TextScale.h"
#include "engine/WindowMode.h"
#include "storage/SettingManager.h"
#include "storage/StorageTestSupport.h"

namespace Quillfen {
// The record as a version that knows no text size declares it; it lives in Quillfen, as every
// stored record does, so that the declared-record conversions there find it.
struct SettingStoDataWithoutTextSize {
    bool IsMusicOn = false;
    bool IsSoundOn = false;
    bool IsVibrateOn = false;
    // This names the current record, not this struct, because the struct poses as an older
    // declaration of the same stored kind.
    static constexpr std::string_view FullName = "Quillfen.SettingStoData";
    // TextSize and the later keys are left out on purpose: to a reader of this type they are
    // unknown keys in the stored text, which is the situation the older-version test needs.
    static constexpr auto Fields() {
        return std::tuple{RecordField{"IsMusicOn", &SettingStoDataWithoutTextSize::IsMusicOn},
                          RecordField{"IsSoundOn", &SettingStoDataWithoutTextSize::IsSoundOn},
                          RecordField{"IsVibrateOn", &SettingStoDataWithoutTextSize::IsVibrateOn}};
    }
};
} // namespace Quillfen

namespace Quillfen::Test {
namespace {

using Engine::AudioChannel;

// The parameterized suites below derive from this fixture too, so a change here reaches them as
// well.
class SettingManagerTest : public StorageFixture {
protected:
    // Default member initializers run before this body, so audio already exists here although it
    // is declared further down.
    SettingManagerTest() { Engine::Audio::Install(audio); }

    // Asks the installed audio rather than SettingManager, so a switch that changed without being
    // applied to its channel is noticed.
    bool MusicMuted() const { return audio->Muted(AudioChannel::Music); }
    bool SoundMuted() const { return audio->Muted(AudioChannel::Sound); }
    // Decodes the file itself, not the storage cache. A text that is not JSON makes parse throw,
    // which fails the test.
    SettingStoData StoredRecord() const {
        return nlohmann::ordered_json::parse(ReadFile(RecordPath("user1", "Setting"))).get<SettingStoData>();
    }

    // The fixture keeps its own pointer so that a test can set up and question the same object the
    // engine was given.
    std::shared_ptr<Engine::NullAudio> audio = std::make_shared<Engine::NullAudio>();
};

TEST_F(SettingManagerTest, AFirstStartMakesEverySwitchOnUnmutesAndSavesThreeTimes) {
    // Muting both channels first means that the unmuted state checked below must come from Init
    // and not from how the audio starts out.
    audio->SetMuted(AudioChannel::Music, true);
    audio->SetMuted(AudioChannel::Sound, true);
    SettingManager::Init();
    EXPECT_EQ(SettingManager::Data(), (SettingStoData{true, true, true}));
    EXPECT_FALSE(MusicMuted());
    EXPECT_FALSE(SoundMuted());
    EXPECT_EQ(cloud->UploadCount(), 3);
    EXPECT_EQ(StoredRecord(), (SettingStoData{true, true, true}));
    // The logged text also pins the key order and the first-start values of the keys without a
    // switch: sizes and modes 0, volumes 100, no full screen. A new key in the record changes this
    // line and the two exact file texts further down.
    EXPECT_TRUE(log.Contains("[ZZ]ZZ[SettingManager]: LoadData = {\"IsMusicOn\":true,\"IsSoundOn\":true,\"IsVibrateOn\":true,"
                             "\"TextSize\":0,\"TrayMode\":0,\"MusicVolume\":100,\"SoundVolume\":100,\"Fullscreen\":false}"))
        << log.Dump();
}

TEST_F(SettingManagerTest, MusicOffMutesOnlyTheMusicSource) {
    SettingManager::Init();
    SettingManager::SetIsMusicOn(false);
    EXPECT_TRUE(MusicMuted());
    EXPECT_FALSE(SoundMuted());
    // One channel still sounds, so the combined mute reads false; it takes both switches off to
    // make it true.
    EXPECT_FALSE(SettingManager::IsAllAudioMute());
    EXPECT_FALSE(StoredRecord().IsMusicOn);
}

TEST_F(SettingManagerTest, AllAudioMuteTurnsBothOffWithTwoSaves) {
    SettingManager::Init();
    // Init has already uploaded by now, so the test measures from here.
    const int before = cloud->UploadCount();
    // One call turns two switches, and each is saved by itself: two uploads, not one.
    SettingManager::SetIsAllAudioMute(true);
    EXPECT_TRUE(SettingManager::IsAllAudioMute());
    EXPECT_TRUE(MusicMuted() && SoundMuted());
    EXPECT_EQ(cloud->UploadCount(), before + 2);
    // The vibration switch is no part of the audio mute and must survive it.
    EXPECT_TRUE(SettingManager::IsVibrateOn());
}

TEST_F(SettingManagerTest, ShelvingAndUnshelvingRestoresMixedSwitchesAndTheMuteIsSavedMeanwhile) {
    SettingManager::Init();
    // Music on and sound off is a mixed state on purpose: a restore that simply turned both back
    // on would fail the sound checks below.
    SettingManager::SetIsSoundOn(false);
    SettingManager::ShelveAudioSettingsAndMute();
    EXPECT_FALSE(StoredRecord().IsMusicOn);   // a restart now would find the shelved mute
    SettingManager::UnShelveAudioSettings();
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_FALSE(SettingManager::IsSoundOn());
    // The channels are checked besides the switches, because a restore has to undo the mute in the
    // audio as well.
    EXPECT_FALSE(MusicMuted());
    EXPECT_TRUE(SoundMuted());
}

TEST_F(SettingManagerTest, BeforeInitReadsAreOnAndWritesAreIgnored) {
    SettingManager::SetIsMusicOn(false);
    SettingManager::SetIsVibrateOn(false);
    // Both setters passed false, yet the reads give true: with no record loaded the switches
    // answer as on, and nothing of the early writes is kept or uploaded.
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_TRUE(SettingManager::IsVibrateOn());
    EXPECT_EQ(cloud->UploadCount(), 0);
    EXPECT_FALSE(MusicMuted());
}

TEST_F(SettingManagerTest, AStoredRecordLackingAKeyReadsThatSwitchAsOff) {
    // Two switches are missing and one key is unknown. The missing ones read as off, unlike on a
    // first start, where there is no record and they become on. The unknown key is skipped without
    // costing the record.
    WriteFile(RecordPath("user1", "Setting"), R"({"IsMusicOn":true,"Extra":5})");
    SettingManager::Init();
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_FALSE(SettingManager::IsSoundOn());
    EXPECT_FALSE(SettingManager::IsVibrateOn());
    // The switch that fell to off is applied to its channel too, just like one stored as false.
    EXPECT_TRUE(SoundMuted());
    EXPECT_FALSE(MusicMuted());
}

TEST_F(SettingManagerTest, ACloudRecordIsAdoptedSavedAndAppliedToTheSourcesAtOnce) {
    SettingManager::Init();
    // In a cloud copy each record is a string that itself holds JSON, hence the escaped quotes
    // inside the value of "Setting".
    StorageHelper::UpdateServerStorageData(
        R"({"Setting":"{\"IsMusicOn\":false,\"IsSoundOn\":true,\"IsVibrateOn\":false}"})");
    // Init's own saves came before this run's first download, so they give way to the cloud's
    // record.
    EXPECT_EQ(SettingManager::Data(), (SettingStoData{false, true, false}));
    EXPECT_TRUE(MusicMuted());
    EXPECT_FALSE(SoundMuted());
    EXPECT_EQ(StoredRecord(), (SettingStoData{false, true, false}));
}

TEST_F(SettingManagerTest, ACloudCopyWithoutSettingsKeepsTheCurrentRecord) {
    SettingManager::Init();
    SettingManager::SetIsSoundOn(false);
    // The download names another record only, so there is nothing to adopt for the settings, and
    // both the sound switch and the muted channel have to stay as the player left them.
    StorageHelper::UpdateServerStorageData(R"({"Power":"{}"})");
    EXPECT_EQ(SettingManager::Data(), (SettingStoData{true, false, true}));
    EXPECT_TRUE(SoundMuted());
}

TEST_F(SettingManagerTest, ACorruptRecordLeadsToFreshSwitchesAndIsKeptAside) {
    // The text breaks off in the middle of a value, as after an incomplete write.
    WriteFile(RecordPath("user1", "Setting"), "{\"IsMusicOn\":tru");
    SettingManager::Init();
    EXPECT_EQ(SettingManager::Data(), (SettingStoData{true, true, true}));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "Setting")) << log.Dump();
    // The damaged bytes are kept unchanged under the numbered name, which frees the record's own
    // name for the fresh switches checked next.
    EXPECT_EQ(ReadFile(RecordPath("user1", "Setting.unreadable-1")), "{\"IsMusicOn\":tru");
    EXPECT_EQ(StoredRecord(), (SettingStoData{true, true, true}));
}

// ---- text size --------------------------------------------------------------------------------

struct TextSizeCase {
    const char* name;
    const char* stored;             // the record on disk
    std::int32_t textSize;          // as read
    Engine::TextSize applied;       // the engine's text size after Init
    // Tells a kept record from a refused one. Each stored text has the music off, so false means
    // that the record was read, and true means that it was set aside and the switches started
    // afresh.
    bool musicOn;
    // GoogleTest finds this friend by argument lookup and prints the case by name when it fails.
    friend void PrintTo(const TextSizeCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class SettingTextSizeTest : public SettingManagerTest, public ::testing::WithParamInterface<TextSizeCase> {};

TEST_P(SettingTextSizeTest, IsReadFromTheRecordAndAppliedAtTheStart) {
    const TextSizeCase& c = GetParam();
    WriteFile(RecordPath("user1", "Setting"), c.stored);
    SettingManager::Init();
    // An assertion that stops the test, because the next line dereferences the result.
    ASSERT_TRUE(SettingManager::Data());
    EXPECT_EQ(SettingManager::Data()->TextSize, c.textSize);
    EXPECT_EQ(SettingManager::TextSize(), c.applied);
    // Compares the engine's own state with the manager's answer, so a size that is read but not
    // applied fails here.
    EXPECT_EQ(Engine::TextScale::Size(), c.applied);
    EXPECT_EQ(SettingManager::IsMusicOn(), c.musicOn);
}

// The cases draw the line between two kinds of bad value. A whole number outside the known sizes,
// such as 2, becomes 0 and leaves the music off as stored. A text or null in that place refuses
// the record, so the music comes back on.
INSTANTIATE_TEST_SUITE_P(
    Records, SettingTextSizeTest,
    ::testing::Values(
        // Written by a version without text sizes: its switches stand, the text is normal.
        TextSizeCase{"OldRecordWithoutTheKey", R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true})", 0,
                     Engine::TextSize::Normal, false},
        TextSizeCase{"Normal", R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":0})", 0,
                     Engine::TextSize::Normal, false},
        TextSizeCase{"Large", R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":1})", 1,
                     Engine::TextSize::Large, false},
        // A size this version does not know reads as normal text, and the switches stand.
        TextSizeCase{"UnknownSize", R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":2})", 0,
                     Engine::TextSize::Normal, false},
        // Not a size at all: the record is refused whole, as any text that is no record of its
        // kind is (kept aside), and the start is a first start's.
        TextSizeCase{"SizeByName", R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":"large"})", 0,
                     Engine::TextSize::Normal, true},
        TextSizeCase{"Null", R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":null})", 0,
                     Engine::TextSize::Normal, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingManagerTest, ABadTextSizeSetsTheRecordAsideNamingTheKey) {
    // A fraction is a number but no whole one, so it is treated like the text and null cases
    // above: the record goes aside, and the log must name the key at fault.
    const std::string stored = R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":1.5})";
    WriteFile(RecordPath("user1", "Setting"), stored);
    SettingManager::Init();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "key \"TextSize\"")) << log.Dump();
    EXPECT_EQ(ReadFile(RecordPath("user1", "Setting.unreadable-1")), stored);
    // The stored music switch was off; finding it on shows that nothing of the refused record was
    // carried over.
    EXPECT_EQ(StoredRecord(), (SettingStoData{true, true, true, 0}));
}

TEST_F(SettingManagerTest, SettingTheTextSizeAppliesItAtOnceAndSavesItBesideTheSwitches) {
    SettingManager::SetTextSize(Engine::TextSize::Large);   // before Init: ignored
    EXPECT_EQ(Engine::TextScale::Size(), Engine::TextSize::Normal);
    SettingManager::Init();
    SettingManager::SetIsMusicOn(false);
    // Counted after Init and the music switch, so the difference below belongs to the text size
    // alone.
    const int before = cloud->UploadCount();
    SettingManager::SetTextSize(Engine::TextSize::Large);
    EXPECT_EQ(Engine::TextScale::Size(), Engine::TextSize::Large);
    EXPECT_EQ(cloud->UploadCount(), before + 1);
    EXPECT_EQ(StoredRecord(), (SettingStoData{false, true, true, 1}));
    // Compares the file letter by letter, which pins the key order and the compact form besides
    // the values.
    EXPECT_EQ(ReadFile(RecordPath("user1", "Setting")),
              R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":1,"TrayMode":0,"MusicVolume":100,)"
              R"("SoundVolume":100,"Fullscreen":false})");
}

TEST_F(SettingManagerTest, AnOlderVersionReadsTheNewRecordsSwitchesAndSkipsTheTextSize) {
    SettingManager::Init();
    SettingManager::SetIsSoundOn(false);
    SettingManager::SetTextSize(Engine::TextSize::Large);
    // Reads the record that the current version has just saved through the declaration with three
    // keys, so the newer keys have to be skipped rather than refused.
    const auto old = StorageHelper::Load<SettingStoDataWithoutTextSize>("Setting");
    ASSERT_TRUE(old) << log.Dump();
    EXPECT_TRUE(old->IsMusicOn);
    EXPECT_FALSE(old->IsSoundOn);
    EXPECT_TRUE(old->IsVibrateOn);
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
}

TEST_F(SettingManagerTest, ACloudRecordsTextSizeIsAppliedAtOnce) {
    SettingManager::Init();
    StorageHelper::UpdateServerStorageData(
        R"({"Setting":"{\"IsMusicOn\":true,\"IsSoundOn\":true,\"IsVibrateOn\":true,\"TextSize\":1}"})");
    // No restart or second Init comes between the download and this check.
    EXPECT_EQ(Engine::TextScale::Size(), Engine::TextSize::Large);
    EXPECT_EQ(StoredRecord().TextSize, 1);
}

// ---- tray mode --------------------------------------------------------------------------------

struct TrayModeCase {
    const char* name;
    const char* stored;   // the record on disk
    TrayMode mode;        // as read
    // A missing key and an unknown number both give the classic tray; this flag tells them apart,
    // since only the unknown number is worth a warning.
    bool warned;          // a warning names the key
    friend void PrintTo(const TrayModeCase& c, std::ostream* os) { *os << c.name; }
};

class SettingTrayModeTest : public SettingManagerTest, public ::testing::WithParamInterface<TrayModeCase> {};

TEST_P(SettingTrayModeTest, IsReadFromTheRecordAndAnUnknownModeKeepsTheClassicTrayAndTheOtherKeys) {
    const TrayModeCase& c = GetParam();
    WriteFile(RecordPath("user1", "Setting"), c.stored);
    SettingManager::Init();
    EXPECT_EQ(SettingManager::TrayMode(), c.mode);
    EXPECT_FALSE(SettingManager::IsMusicOn());   // the rest of the record stands
    // Each stored text holds TextSize 1, so Large shows that a bad tray mode did not cost the keys
    // around it.
    EXPECT_EQ(SettingManager::TextSize(), Engine::TextSize::Large);
    // Compares for equality, so a warning that is missing and one that should not be there both
    // fail.
    EXPECT_EQ(log.Contains(Engine::LogSeverity::Warning, "key \"TrayMode\""), c.warned) << log.Dump();
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
}

// The numbers 7 and -1 lie on either side of the known modes, so a check of one bound alone would
// let one of them through.
INSTANTIATE_TEST_SUITE_P(
    Records, SettingTrayModeTest,
    ::testing::Values(
        // Written before the tray had modes: the classic tray.
        TrayModeCase{"OldRecordWithoutTheKey",
                     R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":1})", TrayMode::Classic,
                     false},
        TrayModeCase{"Classic", R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":1,"TrayMode":0})",
                     TrayMode::Classic, false},
        TrayModeCase{"Decoys", R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":1,"TrayMode":1})",
                     TrayMode::Decoys, false},
        TrayModeCase{"UnknownMode",
                     R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":1,"TrayMode":7})",
                     TrayMode::Classic, true},
        TrayModeCase{"NegativeMode",
                     R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":1,"TrayMode":-1})",
                     TrayMode::Classic, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingManagerTest, TheTrayModeRoundTripsThroughTheRecordBesideTheSwitches) {
    SettingManager::SetTrayMode(TrayMode::Decoys);   // before Init: ignored
    EXPECT_EQ(SettingManager::TrayMode(), TrayMode::Classic);
    SettingManager::Init();
    EXPECT_EQ(SettingManager::TrayMode(), TrayMode::Classic);   // a first start plays the classic tray
    SettingManager::SetIsSoundOn(false);
    // Taken after the sound switch was saved, so that the tray mode accounts for exactly one
    // upload.
    const int before = cloud->UploadCount();
    SettingManager::SetTrayMode(TrayMode::Decoys);
    EXPECT_EQ(cloud->UploadCount(), before + 1);
    EXPECT_EQ(ReadFile(RecordPath("user1", "Setting")),
              R"({"IsMusicOn":true,"IsSoundOn":false,"IsVibrateOn":true,"TextSize":0,"TrayMode":1,"MusicVolume":100,)"
              R"("SoundVolume":100,"Fullscreen":false})");
    // A restart reads it back from the file.
    StorageHelper::ResetForTest();
    SettingManager::LoadData();
    EXPECT_EQ(SettingManager::TrayMode(), TrayMode::Decoys);
    EXPECT_FALSE(SettingManager::IsSoundOn());
    // Goes back as well, since a save that worked only for modes other than the default would pass
    // everything before this.
    SettingManager::SetTrayMode(TrayMode::Classic);
    EXPECT_EQ(StoredRecord().TrayMode, 0);
}

// ---- levels and the full screen --------------------------------------------------------------

struct LevelsCase {
    const char* name;
    const char* stored;   // the record on disk
    // The two levels differ in several cases, so a mix-up of the channels would show.
    int music, sound;     // percent, as read
    bool fullscreen;
    const char* warning;  // names the key that took its default, or empty
    friend void PrintTo(const LevelsCase& c, std::ostream* os) { *os << c.name; }
};

class SettingLevelsTest : public SettingManagerTest, public ::testing::WithParamInterface<LevelsCase> {};

TEST_P(SettingLevelsTest, AreReadFromTheRecordAndAppliedAtTheStartAndABadOneTakesItsDefaultAlone) {
    const LevelsCase& c = GetParam();
    WriteFile(RecordPath("user1", "Setting"), c.stored);
    SettingManager::Init();
    EXPECT_EQ(SettingManager::MusicVolume(), c.music);
    EXPECT_EQ(SettingManager::SoundVolume(), c.sound);
    EXPECT_EQ(SettingManager::IsFullscreen(), c.fullscreen);
    // The record holds whole percents and the audio takes a factor, so a stored 40 must arrive as
    // 0.4.
    EXPECT_FLOAT_EQ(audio->Level(AudioChannel::Music), static_cast<float>(c.music) / 100.0f);
    EXPECT_FLOAT_EQ(audio->Level(AudioChannel::Sound), static_cast<float>(c.sound) / 100.0f);
    EXPECT_EQ(Engine::WindowMode::Fullscreen(), c.fullscreen);
    // The record's other keys stand and it is never set aside.
    EXPECT_FALSE(SettingManager::IsMusicOn());
    EXPECT_EQ(SettingManager::TextSize(), Engine::TextSize::Large);
    // Unlike a bad text size, a bad level must not send the record aside.
    EXPECT_FALSE(std::filesystem::exists(RecordPath("user1", "Setting.unreadable-1")));
    if (*c.warning) EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, c.warning)) << log.Dump();
    else EXPECT_FALSE(log.Contains(Engine::LogSeverity::Warning, "SettingStoData")) << log.Dump();
}

// A stored level out of range is not clamped but replaced by the default: 101 gives 100, and -1
// gives 100 too, not 0. The neighbour keeps its own value, as the 20 beside the -1 does. A
// Fullscreen of 1 is refused because a number is no flag, while the music level 10 next to it
// stands.
INSTANTIATE_TEST_SUITE_P(
    Records, SettingLevelsTest,
    ::testing::Values(
        // Written before levels existed: full levels in a window, as the game sounded then.
        LevelsCase{"OldRecordWithoutTheKeys", R"({"IsMusicOn":false,"TextSize":1})", 100, 100, false, ""},
        LevelsCase{"Set", R"({"IsMusicOn":false,"TextSize":1,"MusicVolume":40,"SoundVolume":0,"Fullscreen":true})",
                   40, 0, true, ""},
        LevelsCase{"AboveTheTop", R"({"IsMusicOn":false,"TextSize":1,"MusicVolume":101,"SoundVolume":30})", 100, 30,
                   false, "key \"MusicVolume\" is 101, not from 0 to 100"},
        LevelsCase{"Negative", R"({"IsMusicOn":false,"TextSize":1,"MusicVolume":20,"SoundVolume":-1})", 20, 100,
                   false, "key \"SoundVolume\" is -1"},
        LevelsCase{"AText", R"({"IsMusicOn":false,"TextSize":1,"MusicVolume":"loud","SoundVolume":30})", 100, 30,
                   false, "key \"MusicVolume\" must be a whole number"},
        LevelsCase{"AFraction", R"({"IsMusicOn":false,"TextSize":1,"SoundVolume":30.5,"Fullscreen":true})", 100, 100,
                   true, "key \"SoundVolume\" must be a whole number"},
        LevelsCase{"FullscreenNotAFlag", R"({"IsMusicOn":false,"TextSize":1,"MusicVolume":10,"Fullscreen":1})", 10,
                   100, false, "key \"Fullscreen\" must be true or false"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingManagerTest, ALevelIsClampedAppliedAtOnceAndSavedWithTheSwitchesLeftAsTheyWere) {
    SettingManager::SetMusicVolume(10);   // before Init: ignored
    EXPECT_EQ(SettingManager::MusicVolume(), 100);
    SettingManager::Init();
    SettingManager::SetIsSoundOn(false);
    const int before = cloud->UploadCount();
    SettingManager::SetMusicVolume(30);
    // The setters clamp, where reading a record falls back to the default: 250 becomes 100 here
    // and is applied as 1.0.
    SettingManager::SetSoundVolume(250);
    EXPECT_FLOAT_EQ(audio->Level(AudioChannel::Music), 0.3f);
    EXPECT_FLOAT_EQ(audio->Level(AudioChannel::Sound), 1.0f);
    EXPECT_TRUE(SoundMuted()) << "a level does not turn a switch";
    // The level that had to be clamped is saved like the other one, one upload for each call.
    EXPECT_EQ(cloud->UploadCount(), before + 2);
    // Clamped to the lower end this time: -5 is stored as 0, whereas a stored -1 would read as
    // 100.
    SettingManager::SetSoundVolume(-5);
    EXPECT_EQ(StoredRecord().MusicVolume, 30);
    EXPECT_EQ(StoredRecord().SoundVolume, 0);
    EXPECT_FALSE(StoredRecord().IsSoundOn);
}

TEST_F(SettingManagerTest, TheWindowModesOwnTogglesAreKeptAndAStoredModeIsAppliedWithoutASecondSave) {
    WriteFile(RecordPath("user1", "Setting"), R"({"IsMusicOn":true,"Fullscreen":true})");
    SettingManager::Init();
    EXPECT_TRUE(Engine::WindowMode::Fullscreen());
    const int before = cloud->UploadCount();
    // Goes to the window mode directly, past the SettingManager setters, so the record can only
    // follow if the change is reported back.
    Engine::WindowMode::Toggle();   // F11
    EXPECT_FALSE(StoredRecord().Fullscreen);
    // Exactly one upload: the toggle must not set off a chain of saves between the window mode and
    // the manager.
    EXPECT_EQ(cloud->UploadCount(), before + 1);
    // The toggle's save of false came before the first download, so the cloud's true wins and must
    // switch the window as well as the record.
    StorageHelper::UpdateServerStorageData(R"({"Setting":"{\"IsMusicOn\":true,\"Fullscreen\":true}"})");
    EXPECT_TRUE(Engine::WindowMode::Fullscreen());
    EXPECT_TRUE(StoredRecord().Fullscreen);
}

} // namespace
} // namespace Quillfen::Test
