// Every stored record kind under the one reading rule: written whole in its declared order, read
// back field by field, and refused whole (set aside, never half-taken) when one value breaks it.
#include "foundation/TimerStorageData.h"
#include "host/RedStoData.h"
#include "storage/SettingStoData.h"
#include "storage/StorageTestSupport.h"

#include <functional>

namespace Quillfen::Test {
namespace {

namespace fs = std::filesystem;
using Engine::LogSeverity;
using Json = nlohmann::ordered_json;

// Hides the C++ type of a record behind JSON, so that records of different types fit in one map
// and run through the same test bodies.
struct RecordKind {
    std::string key;
    Json good;                                 // a record of the kind, every key set
    std::function<std::optional<Json>()> load; // through the storage, back to JSON
};

// Builds the table entry from a filled sample: the good JSON comes from the type's own conversion,
// and the loader remembers T. The lambda holds its own copy of key because it is called long after
// this function has returned.
template <class T>
RecordKind Kind(std::string key, const T& sample) {
    return {key, Json(sample), [key] {
                std::optional<T> read = StorageHelper::Load<T>(key);
                return read ? std::optional<Json>(Json(*read)) : std::nullopt;
            }};
}

// Built once, on the first call. The map's name is what BadField::kind refers to, while
// RecordKind::key is the file name: "Sample" is stored under "Question".
const std::map<std::string, RecordKind>& Kinds() {
    static const std::map<std::string, RecordKind> kinds{
        {"Timer", Kind("TimerStorageData", TimerStorageData{10, 20, 30, 40, 5, 357, 7})},
        {"Setting", Kind("Setting", SettingStoData{true, false, true, 1})},
        {"RedSto", Kind("RedSto", RedStoData{3, 4, 5, 638'000'000'000'000'000})},
        {"Sample", Kind("Question", SampleStoData{12, 3, {{"4", 4}}, {{"7", 1}}, "名", 99, true})},
    };
    return kinds;
}

class StoredRecordsTest : public StorageFixture {};

TEST_F(StoredRecordsTest, EveryKindRoundTripsThroughItsFileInDeclaredOrder) {
    for (const auto& [name, kind] : Kinds()) {
        WriteFile(RecordPath("user1", kind.key), kind.good.dump());
        const std::optional<Json> read = kind.load();
        ASSERT_TRUE(read) << name << "\n" << log.Dump();
        // The comparison is on text, so the order of the keys counts as well as their values;
        // ordered_json keeps keys as inserted.
        EXPECT_EQ(read->dump(), kind.good.dump()) << name;
    }
}

struct BadField {
    const char* name;
    const char* kind;
    const char* key;
    const char* value;   // JSON text put in place of the good value
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const BadField& b, std::ostream* os) { *os << b.name; }
};

class StoredRecordBadFieldTest : public StoredRecordsTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(StoredRecordBadFieldTest, SetsTheWholeRecordAsideNamingTheKey) {
    const BadField& bad = GetParam();
    const RecordKind& kind = Kinds().at(bad.kind);
    // Starts from a good record, so the one replaced value is the only reason to refuse it.
    Json stored = kind.good;
    stored[bad.key] = Json::parse(bad.value);
    WriteFile(RecordPath("user1", kind.key), stored.dump());

    // The load has to come first: reading is what logs the error and sets the file aside, which
    // the next two checks look for.
    EXPECT_FALSE(kind.load());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "key \"" + std::string(bad.key) + "\"")) << log.Dump();
    EXPECT_EQ(ReadFile(RecordPath("user1", kind.key + ".unreadable-1")), stored.dump());
}

// Some values are picked to catch a silent conversion. -4294967276 is 20 - 2^32, so cutting it to
// 32 bits would give a plausible 20; 4294967296 is 2^32 and would become 0; 18446744073709551616
// is 2^64, one more than an unsigned 64-bit number holds. 2.0 equals a whole number but is a
// floating-point value in JSON, and is refused too.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredRecordBadFieldTest,
    ::testing::Values(
        BadField{"TimerStringForTicks", "Timer", "TotalTicks", R"("12")"},
        BadField{"TimerFractionForCount", "Timer", "LoginCount", "2.9"},
        BadField{"TimerFloatThatLooksWhole", "Timer", "LoginCount", "2.0"},
        BadField{"TimerNegativeTime", "Timer", "LastTicks", "-1"},
        BadField{"TimerDayPastTheYear", "Timer", "LastDay", "367"},
        BadField{"TimerCountPast32Bits", "Timer", "LoginCount", "4294967296"},
        BadField{"TimerTicksPast64Bits", "Timer", "OfflineTicks", "18446744073709551616"},
        BadField{"TimerNull", "Timer", "TotalDays", "null"},
        BadField{"SettingNumberForSwitch", "Setting", "IsMusicOn", "1"},
        BadField{"SettingStringForSwitch", "Setting", "IsSoundOn", R"("true")"},
        BadField{"SettingNull", "Setting", "IsVibrateOn", "null"},
        BadField{"RedStoBooleanForCount", "RedSto", "SkyRpNum", "true"},
        BadField{"RedStoFraction", "RedSto", "ReceiveRpNum", "2.9"},
        BadField{"RedStoWrapsTo20", "RedSto", "SkyRpNum", "-4294967276"},
        BadField{"RedStoNegativeClaims", "RedSto", "ReceiveRpNum", "-3"},
        BadField{"RedStoBankPastItsLimit", "RedSto", "MissionRpNum", "150"},
        BadField{"RedStoArrayForTicks", "RedSto", "LastUpdateTicks", "[1]"},
        BadField{"MapOfStrings", "Sample", "AnswerStateDict", R"({"3":"4"})"},
        BadField{"MapAsArray", "Sample", "AlterStateDict", "[1]"},
        BadField{"IntegerForText", "Sample", "Name", "5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredRecordsTest, MissingAndUnknownKeysReadAsTheDefaultWithoutComplaint) {
    // IsSoundOn is present, FontScale plays the unknown key, and the other settings are missing
    // and must come out as their defaults.
    WriteFile(RecordPath("user1", "Setting"), R"({"IsSoundOn":true,"FontScale":2})");
    EXPECT_EQ(StorageHelper::Load<SettingStoData>("Setting"), (SettingStoData{false, true, false}));
    // An empty fragment is found in every line, so this says that no error at all was logged.
    EXPECT_FALSE(log.Contains(LogSeverity::Error, "")) << log.Dump();
}

TEST_F(StoredRecordsTest, ACloudRecordThatBreaksItsDeclarationGivesWayToThisDevicesFile) {
    // The device's file says 1 and the cloud says -4294967276 for SkyRpNum. Reading 1 shows that
    // the cloud value was neither taken nor wrapped to 20, and MissionRpNum 2, a key the cloud
    // record lacks, shows that the local record was used.
    StorageHelper::Save("RedSto", RedStoData{2, 1, 1, 638'000'000'000'000'000});
    StorageHelper::UpdateServerStorageData(R"({"RedSto":"{\"SkyRpNum\":-4294967276}"})");
    const std::optional<RedStoData> read = StorageHelper::GetCacheData<RedStoData>("RedSto");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->SkyRpNum, 1);
    EXPECT_EQ(read->MissionRpNum, 2);
}

} // namespace
} // namespace Quillfen::Test
