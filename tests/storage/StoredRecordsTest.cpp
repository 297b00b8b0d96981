// Every stored record kind under the one reading rule: written whole in its declared order, read
// back field by field; a number out of its range takes that field's default and the others stay,
// a value of the wrong type refuses the whole text (set aside, never half-taken).
#include "foundation/TimerStorageData.h"
#include "game/DailyStoData.h"
#include "game/IdiomCollectionStoData.h"
#include "game/LevelStarsStoData.h"
#include "game/MissionStoData.h"
#include "game/PowerStoData.h"
#include "game/StatsStoData.h"
#include "game/UpgradeStoData.h"
#include "host/RedStoData.h"
#include "storage/SettingStoData.h"
#include "storage/StorageTestSupport.h"

#include <functional>

namespace Quillfen::Test {
namespace {

namespace fs = std::filesystem;
using Engine::LogSeverity;
using Json = nlohmann::ordered_json;

// Hides the record's C++ type, so that one test body can run over every kind. The key is the
// storage key and file name, which may differ from the name in Kinds(): Mission is stored under
// Question, Sample under Task.
struct RecordKind {
    std::string key;
    Json good;                                 // a record of the kind, every key set
    std::function<std::optional<Json>()> load; // through the storage, back to JSON
};

// The sample and the record that load reads are turned into JSON by the same conversion, so the
// two can be compared. An empty result from Load stays empty.
template <class T>
RecordKind Kind(std::string key, const T& sample) {
    // The key is captured by value because the function outlives this call inside the static map.
    return {key, Json(sample), [key] {
                std::optional<T> read = StorageHelper::Load<T>(key);
                return read ? std::optional<Json>(Json(*read)) : std::nullopt;
            }};
}

const std::map<std::string, RecordKind>& Kinds() {
    // Built once and shared by the tests, which therefore change a copy of good. The samples are
    // filled by position, so moving a member in a record type means changing its row.
    static const std::map<std::string, RecordKind> kinds{
        {"Timer", Kind("TimerStorageData", TimerStorageData{10, 20, 30, 40, 5, 357, 7})},
        {"Setting", Kind("Setting", SettingStoData{true, false, true, 1, 1})},
        {"RedSto", Kind("RedSto", RedStoData{3, 4, 5, 638'000'000'000'000'000})},
        {"Sample", Kind("Task", SampleStoData{12, 3, {{"4", 4}}, {{"7", 1}}, "名", 99, true})},
        {"Mission", Kind("Question", MissionStoData{12, 3, {{"4", 4}, {"5", 6}}, {{"7", 1}}, 2, 1, 9, {{"1", 1}}, 1, 0, {6, 4, 5}, {1}, "2027-01-03", {{"2", 2}}, 1, 1, {2}})},
        {"Daily", Kind("Daily", DailyStoData{{{"2027-01-02", 3}, {"2027-01-03", 1}}, {{"2027-01-03", 1}}, 1, 4})},
        {"LevelStars", Kind("LevelStars", LevelStarsStoData{{{"1", 3}, {"12", 2}, {"2", 1}}})},
        {"IdiomCollection", Kind("IdiomCollection", IdiomCollectionStoData{{{"一心一意", 2}, {"出神入化", 1}}})},
        {"Power", Kind("Power", PowerStoData{23, 638'000'000'000'000'000})},
        {"Stats", Kind("Stats", StatsStoData{41, 3, 9, {{"40", 75}, {"41", 12}}, {{"40", 39}, {"41", 40}}, 42, true, 123})},
        {"Upgrade", Kind("Upgrade", UpgradeStoData{{{"3", 1}, {"4", 1}}, {{"9", 1}}, {{"2", 1}, {"5", 2}}, 5})},
    };
    return kinds;
}

class StoredRecordsTest : public StorageFixture {};

TEST_F(StoredRecordsTest, EveryKindRoundTripsThroughItsFileInDeclaredOrder) {
    for (const auto& [name, kind] : Kinds()) {
        // Load names no user, so these tests count on user1 being the current one. Writing the
        // file directly makes load start from its text and not from an earlier Save.
        WriteFile(RecordPath("user1", kind.key), kind.good.dump());
        const std::optional<Json> read = kind.load();
        ASSERT_TRUE(read) << name << "\n" << log.Dump();
        // ordered_json keeps keys in the order they were added, so comparing the text catches a
        // changed order as well as a changed value.
        EXPECT_EQ(read->dump(), kind.good.dump()) << name;
    }
}

// The key must be spelled as the record declares it. A misspelt one would be added as an unknown
// key, which is read without complaint, and the good value would stay in place.
struct BadField {
    const char* name;
    const char* kind;
    const char* key;
    const char* value;   // JSON text put in place of the good value
    friend void PrintTo(const BadField& b, std::ostream* os) { *os << b.name; }
};

class StoredRecordBadFieldTest : public StoredRecordsTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(StoredRecordBadFieldTest, AValueOfTheWrongTypeSetsTheWholeRecordAsideNamingTheKey) {
    const BadField& bad = GetParam();
    const RecordKind& kind = Kinds().at(bad.kind);
    Json stored = kind.good;
    stored[bad.key] = Json::parse(bad.value);
    WriteFile(RecordPath("user1", kind.key), stored.dump());

    EXPECT_FALSE(kind.load());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "key \"" + std::string(bad.key) + "\"")) << log.Dump();
    // The refused text is kept unchanged under the record's key with .unreadable-1 added, so the
    // stored data is not lost.
    EXPECT_EQ(ReadFile(RecordPath("user1", kind.key + ".unreadable-1")), stored.dump());
}

// 2.0 is refused although it equals a whole number, because the JSON library keeps it as a
// floating-point value and writes it back as 2.0. null is refused too, unlike a key that is
// absent. Inside a map one entry of the wrong type, as in {"4":4.5}, refuses the whole record,
// where an entry out of range would only be dropped.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredRecordBadFieldTest,
    ::testing::Values(
        BadField{"TimerStringForTicks", "Timer", "TotalTicks", R"("12")"},
        BadField{"TimerFractionForCount", "Timer", "LoginCount", "2.9"},
        BadField{"TimerFloatThatLooksWhole", "Timer", "LoginCount", "2.0"},
        BadField{"TimerNull", "Timer", "TotalDays", "null"},
        BadField{"SettingNumberForSwitch", "Setting", "IsMusicOn", "1"},
        BadField{"SettingStringForSwitch", "Setting", "IsSoundOn", R"("true")"},
        BadField{"SettingNull", "Setting", "IsVibrateOn", "null"},
        BadField{"RedStoBooleanForCount", "RedSto", "SkyRpNum", "true"},
        BadField{"RedStoFraction", "RedSto", "ReceiveRpNum", "2.9"},
        BadField{"RedStoArrayForTicks", "RedSto", "LastUpdateTicks", "[1]"},
        BadField{"PowerTextForCount", "Power", "Num", R"("5")"},
        BadField{"MissionFractionInAMap", "Mission", "AnswerStateDict", R"({"4":4.5})"},
        BadField{"UpgradeMapAsNumber", "Upgrade", "UnlockDict", "1"},
        BadField{"LevelStarsTextForStars", "LevelStars", "StarsDict", R"({"1":"3"})"},
        BadField{"StatsFractionOfASecond", "Stats", "RecentSeconds", R"({"41":1.5})"},
        BadField{"StatsTextForHints", "Stats", "HintsUsed", R"("3")"},
        BadField{"IdiomCollectionListForCounts", "IdiomCollection", "WonDict", R"(["一心一意"])"},
        BadField{"MapOfStrings", "Sample", "AnswerStateDict", R"({"3":"4"})"},
        BadField{"MapAsArray", "Sample", "AlterStateDict", "[1]"},
        BadField{"IntegerForText", "Sample", "Name", "5"}),
    [](const auto& test) { return std::string(test.param.name); });

// Holds one value that costs only its own field or map entry. Besides numbers out of range this
// covers certain fields where a wrong type is forgiven: Mission's HintUsedNum given as the text
// "2" reads as 0, whereas Timer's LoginCount given as 2.9 refuses the whole record.
struct OutOfRange {
    const char* name;
    const char* kind;
    const char* key;
    const char* value;   // JSON text put in place of the good value
    const char* read;    // what the field reads as: its default, or the map without the bad entry
    friend void PrintTo(const OutOfRange& b, std::ostream* os) { *os << b.name; }
};

class StoredRecordOutOfRangeTest : public StoredRecordsTest, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(StoredRecordOutOfRangeTest, TakesTheFieldsDefaultWithAWarningAndKeepsEveryOtherField) {
    const OutOfRange& bad = GetParam();
    const RecordKind& kind = Kinds().at(bad.kind);
    Json stored = kind.good;
    stored[bad.key] = Json::parse(bad.value);
    WriteFile(RecordPath("user1", kind.key), stored.dump());

    // The stored and the expected record start from the same good one and differ only in this key,
    // so a change to any other field would show.
    Json expected = kind.good;
    expected[bad.key] = Json::parse(bad.read);
    const std::optional<Json> read = kind.load();
    ASSERT_TRUE(read) << log.Dump();
    EXPECT_EQ(read->dump(), expected.dump());
    // The warning matters where the value alone proves little: 4294967296 is 2^32, which cut to 32
    // bits gives 0, the same as LoginCount's default.
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "key \"" + std::string(bad.key) + "\"")) << log.Dump();
    EXPECT_FALSE(log.Contains(LogSeverity::Error, "")) << log.Dump();
    // Nothing is set aside: the file stays as it was until the record's next save.
    EXPECT_FALSE(fs::exists(RecordPath("user1", kind.key + ".unreadable-1")));
    EXPECT_EQ(ReadFile(RecordPath("user1", kind.key)), stored.dump());
}

// RedStoWrapsTo20 uses -4294967276, which is 20 - 2^32 and would pass for 20 if cut to 32 bits; it
// must read as 0. 18446744073709551616 is 2^64, which the JSON library can hold only as a
// floating-point number, yet it counts as out of range, not as a wrong type like 2.0. A bad map
// entry is dropped alone, so {"4":4,"5":4294967296} reads as {"4":4}, but one bad entry empties a
// whole TrayOrder: [6,-4,5] reads as [].
INSTANTIATE_TEST_SUITE_P(
    Values, StoredRecordOutOfRangeTest,
    ::testing::Values(
        OutOfRange{"TimerNegativeTime", "Timer", "LastTicks", "-1", "0"},
        OutOfRange{"TimerDayPastTheYear", "Timer", "LastDay", "367", "0"},
        OutOfRange{"TimerCountPast32Bits", "Timer", "LoginCount", "4294967296", "0"},
        OutOfRange{"TimerTicksPast64Bits", "Timer", "OfflineTicks", "18446744073709551616", "0"},
        OutOfRange{"SettingTextSizeUnknown", "Setting", "TextSize", "2", "0"},
        OutOfRange{"RedStoWrapsTo20", "RedSto", "SkyRpNum", "-4294967276", "0"},
        OutOfRange{"RedStoNegativeClaims", "RedSto", "ReceiveRpNum", "-3", "0"},
        OutOfRange{"RedStoBankPastItsLimit", "RedSto", "MissionRpNum", "150", "0"},
        OutOfRange{"PowerNegative", "Power", "Num", "-1", "0"},
        OutOfRange{"PowerTicksBeforeYearOne", "Power", "LastRecoveryTicks", "-10", "0"},
        OutOfRange{"MissionLevelZeroIsLevelOne", "Mission", "CurrentLevel", "0", "1"},
        OutOfRange{"MissionNegativeAlternative", "Mission", "AlterId", "-7", "0"},
        OutOfRange{"MissionAnswerPast32Bits", "Mission", "AnswerStateDict", R"({"4":4,"5":4294967296})", R"({"4":4})"},
        OutOfRange{"UpgradeUnlockOtherThanOne", "Upgrade", "UnlockDict", R"({"3":1,"4":7})", R"({"3":1})"},
        OutOfRange{"UpgradeBeautyStateUnknown", "Upgrade", "BeautyUnlockDict", R"({"2":3,"5":2})", R"({"5":2})"},
        OutOfRange{"UpgradeNegativeBeauty", "Upgrade", "CurrentBeautyId", "-5", "0"},
        OutOfRange{"MissionNegativeWrongCount", "Mission", "WrongPlacedNum", "-1", "0"},
        OutOfRange{"MissionHintCountOfTheWrongType", "Mission", "HintUsedNum", R"("2")", "0"},
        OutOfRange{"MissionReplayBoardOfTheWrongType", "Mission", "ReplayAnswerStateDict", "[1]", "{}"},
        OutOfRange{"MissionTrayOrderEntryPast32Bits", "Mission", "TrayOrder", "[6,4294967296,5]", "[]"},
        OutOfRange{"MissionTrayOrderNegativeEntry", "Mission", "TrayOrder", "[6,-4,5]", "[]"},
        OutOfRange{"MissionTrayOrderOfTheWrongType", "Mission", "TrayOrder", R"({"0":6})", "[]"},
        OutOfRange{"MissionTrayOrderWithAText", "Mission", "ReplayTrayOrder", R"([1,"2"])", "[]"},
        OutOfRange{"StatsNegativeWrongPlacements", "Stats", "WrongPlacements", "-2", "0"},
        OutOfRange{"StatsNegativeTime", "Stats", "RecentSeconds", R"({"40":75,"41":-1})", R"({"40":75})"},
        OutOfRange{"StatsLevelZero", "Stats", "RecentLevels", R"({"40":0,"41":40})", R"({"41":40})"},
        OutOfRange{"StatsClockOfTheWrongType", "Stats", "ClockTenths", R"("12")", "0"},
        OutOfRange{"LevelStarsOutsideZeroToThree", "LevelStars", "StarsDict", R"({"1":3,"2":4,"3":-1,"4":0})",
                   R"({"1":3,"4":0})"},
        OutOfRange{"IdiomCollectionCountBelowOne", "IdiomCollection", "WonDict", R"({"一心一意":0,"出神入化":3})",
                   R"({"出神入化":3})"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StoredRecordsTest, MissingAndUnknownKeysReadAsTheDefaultWithoutComplaint) {
    // The switches left out read as false, and FontScale, which the record does not declare, is
    // ignored.
    WriteFile(RecordPath("user1", "Setting"), R"({"IsSoundOn":true,"FontScale":2})");
    // The inner parentheses keep the commas in the braces from splitting the macro's arguments. An
    // empty optional would compare unequal, so this also checks that a record was read.
    EXPECT_EQ(StorageHelper::Load<SettingStoData>("Setting"), (SettingStoData{false, true, false}));
    EXPECT_FALSE(log.Contains(LogSeverity::Error, "")) << log.Dump();
}

TEST_F(StoredRecordsTest, ACloudRecordThatBreaksItsDeclarationGivesWayToThisDevicesFile) {
    StorageHelper::Save("RedSto", RedStoData{2, 1, 1, 638'000'000'000'000'000});
    // The server data is JSON whose values are records written as JSON text, hence the escaped
    // quotes. SkyRpNum holds "many", a wrong type, so the whole cloud record is refused and both
    // counts below come from the saved one.
    StorageHelper::UpdateServerStorageData(R"({"RedSto":"{\"SkyRpNum\":\"many\"}"})");
    const std::optional<RedStoData> read = StorageHelper::GetCacheData<RedStoData>("RedSto");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->SkyRpNum, 1);
    EXPECT_EQ(read->MissionRpNum, 2);
}

TEST_F(StoredRecordsTest, ACloudRecordWithOneCountOutOfRangeKeepsItsOtherCounts) {
    // These counts differ from the cloud's and from 0, so the checks below show where each value
    // came from. LastUpdateTicks is the same on both sides, so the cloud's record does not win by
    // being newer.
    StorageHelper::Save("RedSto", RedStoData{2, 1, 1, 638'000'000'000'000'000});
    StorageHelper::UpdateServerStorageData(
        R"({"RedSto":"{\"MissionRpNum\":150,\"ReceiveRpNum\":4,\"SkyRpNum\":7,\"LastUpdateTicks\":638000000000000000}"})");
    const std::optional<RedStoData> read = StorageHelper::GetCacheData<RedStoData>("RedSto");
    ASSERT_TRUE(read);
    // 150 is out of range, so the count takes its default. The saved 2 does not fill the gap:
    // fields are not merged between the two records.
    EXPECT_EQ(read->MissionRpNum, 0);
    EXPECT_EQ(read->ReceiveRpNum, 4);
    EXPECT_EQ(read->SkyRpNum, 7);
}

} // namespace
} // namespace Quillfen::Test
