/*
 * Checks how records travel between the player's files, the in-memory cache and the cloud envelope
 * when no upload answers are played by the test. A save puts one text into all three, a load
 * prefers the cache to the file, and a download replaces cached records and then publishes an
 * event. The first save of a run also fills the cache from the player's files, so the tests plant
 * files before they touch the helper and reset it to imitate a new start. The rest feeds in
 * damaged envelopes and files and expects the good data to survive and the bad file to be kept
 * under another name.
 */
#include "storage/LocalStorageKeys.h"
#include "storage/StorageManager.h"
#include "storage/StorageTestSupport.h"

#include <set>
#include <sys/stat.h>

namespace Quillfen::Test {
namespace {

namespace fs = std::filesystem;
using Engine::LogSeverity;

// Picks values that a careless writer would damage: non-ASCII text, quotes and a backslash that
// need escaping, and a tick count far above 2^53, which would lose digits if it passed through a
// double.
SampleStoData Sample() {
    SampleStoData d;
    d.CurrentLevel = 37;
    d.AlterId = 2005;
    d.AnswerStateDict = {{"3", 7}, {"12", 0}, {"5", 14}};
    d.AlterStateDict = {{"2005", 1}, {"2011", 1}};
    d.Name = "用户1 \"quoted\" \\ back";
    d.Ticks = 639'000'123'456'789'012LL;
    d.Flag = true;
    return d;
}

// Differs from Sample() in the level alone, so a comparison fails if any other field is lost on
// the way.
SampleStoData Level(int level) {
    SampleStoData d = Sample();
    d.CurrentLevel = level;
    return d;
}

class StorageHelperTest : public StorageFixture {};

// Shared by the tests of this file, so each one that counts sets it to 0 before subscribing.
int s_downloads = 0;
void CountDownload(const EventBase&) { ++s_downloads; }

TEST_F(StorageHelperTest, SavingPowerWritesTheFileTheCacheAndAnEnvelopeOfRecordTexts) {
    StorageHelper::Save(LocalStorageKeys::PowerStoKey, Sample());

    const std::string text = ReadFile(RecordPath("user1", "Power"));
    EXPECT_EQ(nlohmann::ordered_json::parse(text), nlohmann::ordered_json(Sample()));
    // Compared as text, not as parsed JSON: file, cache and envelope member must be the same
    // bytes.
    EXPECT_EQ(StorageHelper::Cache().at("Power"), text);
    ASSERT_EQ(cloud->UploadCount(), 1);
    const auto envelope = LastEnvelope();
    // A record is a string inside the envelope, not an object; at() would find either, so the type
    // is checked first.
    ASSERT_TRUE(envelope.at("Power").is_string());
    EXPECT_EQ(envelope.at("Power").get<std::string>(), text);
}

TEST_F(StorageHelperTest, RecordsRoundTripFieldByFieldThroughFileAndCache) {
    StorageHelper::Save("Question", Sample());
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Question"), Sample());
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Question"), Sample());

    // The loads above can be served from the cache. After the reset this load has to parse the
    // file, which proves that the file alone carries every field.
    StorageHelper::ResetForTest();   // a new run: only the file is left
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Question"), Sample());
}

// Uploads are not limited by time. The second envelope must hold both records, because it is made
// from the whole cache and not from the record just saved.
TEST_F(StorageHelperTest, TwoSavesInTheSameSecondBothUpload) {
    StorageHelper::Save("Power", Sample());
    StorageHelper::Save("Setting", SampleStoData{});
    EXPECT_EQ(cloud->UploadCount(), 2);
    EXPECT_TRUE(LastEnvelope().contains("Power"));
    EXPECT_TRUE(LastEnvelope().contains("Setting"));
}

TEST_F(StorageHelperTest, MissingUserKeepsTheRecordInTheCacheOnlyAndLoadsNothing) {
    // No id at all means that nobody is logged in yet: the record stays in memory, and neither a
    // file, an upload nor a log line results. An empty id, tested next, is treated as an error
    // instead.
    UserManager::SetUserID(std::nullopt);
    StorageHelper::Save("Power", Sample());
    EXPECT_TRUE(StorageHelper::Cache().contains("Power"));
    EXPECT_EQ(cloud->UploadCount(), 0);
    EXPECT_FALSE(fs::exists(DataFolder() / "Save"));
    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Power"));
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

TEST_F(StorageHelperTest, EmptyUserWritesNoFileButStillUploads) {
    // An empty string is an id that is present but unusable: file access is refused with an error,
    // while the upload still goes out.
    UserManager::SetUserID(std::string());
    StorageHelper::Save("Power", Sample());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "[ZZ]ZZ[StorageManager]: SaveInLocalFile; userId==null"));
    EXPECT_EQ(cloud->UploadCount(), 1);
    EXPECT_FALSE(fs::exists(DataFolder() / "Save"));

    // Asks for another key than the saved one, since "Power" would come from the cache and not
    // reach the file access that logs.
    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Setting"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "[ZZ]ZZ[StorageManager]: LoadFromLocalFile; userId==null"));
}

TEST_F(StorageHelperTest, LoadOfAKeyNeitherCachedNorOnDiskGivesNothing) {
    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Upgrade"));
    EXPECT_FALSE(StorageHelper::GetCacheData<SampleStoData>("Upgrade"));
    EXPECT_FALSE(fs::exists(DataFolder() / "Save"));   // a fresh folder stays untouched by loads
}

TEST_F(StorageHelperTest, DownloadTakesTheCloudCopyAndKeepsTheRecordsOnlyThisDeviceHas) {
    // Saved on this device and absent from the download, so it shows whether a download merges
    // into the cache or replaces it.
    StorageHelper::Save("Setting", Sample());
    SampleStoData cloudPower;
    cloudPower.CurrentLevel = 99;
    nlohmann::ordered_json envelope = {{"Power", nlohmann::ordered_json(cloudPower).dump()}};
    // Taken before the download, because the save above has already uploaded.
    const int uploads = cloud->UploadCount();

    s_downloads = 0;
    EventManager::Subscribe<StorageHelper::DownloadStorageEvent>(EventHandler::Of(&CountDownload));
    StorageHelper::UpdateServerStorageData(envelope.dump());

    EXPECT_EQ(s_downloads, 1);
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Setting"), Sample());   // from this player's file
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), cloudPower);
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Power"), cloudPower);       // the cache wins over the file
    // The device-only record goes up with the next upload, here the one the download makes itself.
    EXPECT_EQ(cloud->UploadCount(), uploads + 1);
    EXPECT_TRUE(LastEnvelope().contains("Setting"));
    EXPECT_TRUE(LastEnvelope().contains("Power"));
}

// The cloud copy is written straight from the cache: after a record changed, was added or was
// replaced by a download it is still the dump of the object of the cache's texts.
TEST_F(StorageHelperTest, TheCloudCopyIsTheObjectOfTheCacheTextsAfterEveryKindOfChange) {
    // Builds the expected text independently through the JSON library. Indent -1 gives compact
    // output, false leaves non-ASCII characters unescaped, and the replace handler puts U+FFFD for
    // invalid UTF-8 where the default would throw.
    auto envelopeOfCache = [] {
        nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
        for (const auto& [key, text] : StorageHelper::Cache()) envelope[key] = text;
        return envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    StorageHelper::Save("Power", Sample());
    StorageHelper::Save("Setting", Level(3));
    EXPECT_EQ(StorageHelper::GetCacheDataJson(), envelopeOfCache());
    StorageHelper::Save("Power", Level(4));   // the same length of text, another record
    EXPECT_EQ(cloud->LastUpload(), envelopeOfCache());
    EXPECT_EQ(LastEnvelope().at("Power").get<std::string>(), nlohmann::ordered_json(Level(4)).dump());
    StorageHelper::Save("Question", Sample());
    EXPECT_EQ(cloud->LastUpload(), envelopeOfCache());
    const nlohmann::ordered_json download = {{"Power", nlohmann::ordered_json(Level(9)).dump()}};
    StorageHelper::UpdateServerStorageData(download.dump());
    EXPECT_EQ(StorageHelper::GetCacheDataJson(), envelopeOfCache());
    // The download's "Power" is expected to replace level 4 although this test reports no answer
    // to any upload; the cloud target with waiting uploads behaves differently.
    EXPECT_EQ(nlohmann::ordered_json::parse(StorageHelper::GetCacheDataJson()).at("Power"), download.at("Power"));
}

// An envelope text and whether rejecting it counts as an error. The cache and the event count must
// stay untouched in either case.
struct BadEnvelope {
    const char* name;
    const char* text;
    bool logged;
    friend void PrintTo(const BadEnvelope& b, std::ostream* os) { *os << b.name; }
};

class StorageHelperBadEnvelopeTest : public StorageHelperTest, public ::testing::WithParamInterface<BadEnvelope> {};

TEST_P(StorageHelperBadEnvelopeTest, LeavesTheCacheAsItWasAndPublishesNothing) {
    s_downloads = 0;
    EventManager::Subscribe<StorageHelper::DownloadStorageEvent>(EventHandler::Of(&CountDownload));
    StorageHelper::Save("Power", Sample());
    // Copied after the save, so the test would notice both a lost record and an added one.
    const auto before = StorageHelper::Cache();
    StorageHelper::UpdateServerStorageData(GetParam().text);
    EXPECT_EQ(StorageHelper::Cache(), before);
    EXPECT_EQ(s_downloads, 0);
    // Compares for equality to check both directions: a bad text must be logged, and a plain null
    // must not be.
    EXPECT_EQ(log.Contains(LogSeverity::Error, "UpdateServerStorageData"), GetParam().logged) << log.Dump();
}

// The texts fail at different depths: broken syntax, a top level that is no object, and a member
// that is no string. "null" is valid JSON for having no data, so it is ignored quietly, while an
// empty text is not JSON and is logged.
INSTANTIATE_TEST_SUITE_P(Envelopes, StorageHelperBadEnvelopeTest,
                         ::testing::Values(BadEnvelope{"Null", "null", false},
                                           BadEnvelope{"NotJson", "{\"Power\":", true},
                                           BadEnvelope{"Array", "[\"Power\"]", true},
                                           BadEnvelope{"NumberMember", "{\"Power\":5}", true},
                                           BadEnvelope{"Empty", "", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StorageHelperTest, ClearRemovesTheFileButTheCacheStillServes) {
    StorageHelper::Save("Power", Sample());
    StorageHelper::Clear("Power");
    EXPECT_FALSE(fs::exists(RecordPath("user1", "Power")));
    // Clear works on the file alone. Whoever expects the record to be gone within the same run
    // will still get it from the cache.
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Power"), Sample());
}

TEST_F(StorageHelperTest, FirstSaveOfARunUploadsTheRecordsThisDeviceHolds) {
    SampleStoData level;
    level.CurrentLevel = 58;
    // Written directly, as if left by an earlier run, so the helper has not yet seen these records
    // when the save below fills the cache.
    WriteFile(RecordPath("user1", "Question"), nlohmann::ordered_json(level).dump());
    WriteFile(RecordPath("user1", "Upgrade"), "{\"CurrentLevel\":4}");
    // Its content is valid JSON, so the name is the one reason for leaving it out of the envelope.
    WriteFile(RecordPath("user1", "NotAKey"), "{}");   // only the known keys belong to the game

    StorageHelper::Save("Setting", SampleStoData{});

    const auto envelope = LastEnvelope();
    EXPECT_EQ(nlohmann::ordered_json::parse(envelope.at("Question").get<std::string>()), nlohmann::ordered_json(level));
    EXPECT_TRUE(envelope.contains("Upgrade"));
    EXPECT_TRUE(envelope.contains("Setting"));
    EXPECT_FALSE(envelope.contains("NotAKey"));
}

// The file says level 3 and the save says 37. Filling the cache from the files during that first
// save must not put the older level back over the new one.
TEST_F(StorageHelperTest, ASaveOfThisRunWinsOverTheLocalFileAtTheFill) {
    WriteFile(RecordPath("user1", "Power"), "{\"CurrentLevel\":3}");
    StorageHelper::Save("Power", Sample());
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Sample());
}

TEST_F(StorageHelperTest, SaveRenamesANewFileOverTheOldAndLeavesNoTemporary) {
    StorageHelper::Save("Power", SampleStoData{});
    Settle();
    struct stat before {};
    // Must succeed, as the inode number compared below would otherwise be the zero of the empty
    // struct.
    ASSERT_EQ(::stat(RecordPath("user1", "Power").c_str(), &before), 0);

    StorageHelper::Save("Power", Sample());
    Settle();

    struct stat after {};
    ASSERT_EQ(::stat(RecordPath("user1", "Power").c_str(), &after), 0);
    // The old file still exists while the new one is written, so the two cannot share an inode
    // number. Equal numbers would mean that the record was overwritten in place, where a crash
    // could leave half of it.
    EXPECT_NE(before.st_ino, after.st_ino);   // a new file took the old one's name
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(RecordPath("user1", "Power").parent_path()))
        names.insert(entry.path().filename().string());
    // Compares the complete folder listing, so a forgotten ".Power.tmp" or any other stray file
    // fails the test.
    EXPECT_EQ(names, (std::set<std::string>{"Power", ".unacknowledged"}));
}

TEST_F(StorageHelperTest, AHalfWrittenTemporaryFromACrashLeavesTheOldRecord) {
    StorageHelper::Save("Question", Sample());
    StorageHelper::ResetForTest();
    StorageHelper::SetCloudStorage(cloud);
    // Planted after the reset and before the first load, because the clean-up belongs to the start
    // of a run.
    WriteFile(RecordPath("user1", ".Question.tmp"), "{\"CurrentLevel\":4");

    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Question"), Sample());
    EXPECT_FALSE(log.Contains(LogSeverity::Error, "Question")) << log.Dump();
    EXPECT_FALSE(fs::exists(RecordPath("user1", ".Question.tmp")));   // this start removed it
    StorageHelper::Save("Question", Sample());
    EXPECT_EQ(ReadFile(RecordPath("user1", "Question")), nlohmann::ordered_json(Sample()).dump());
}

// The complete content of a record file that cannot become a SampleStoData.
struct Unreadable {
    const char* name;
    const char* text;
    friend void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }
};

class StorageHelperUnreadableTest : public StorageHelperTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(StorageHelperUnreadableTest, IsLoggedSetAsideAndTreatedAsNeverStored) {
    WriteFile(RecordPath("user1", "Question"), GetParam().text);
    // A sound neighbour, to show that one bad file does not keep the other records from being
    // loaded and uploaded.
    WriteFile(RecordPath("user1", "Power"), nlohmann::ordered_json(Sample()).dump());

    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Question"));

    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Question")) << log.Dump();
    EXPECT_FALSE(fs::exists(RecordPath("user1", "Question")));
    // Renamed rather than deleted, with its bytes unchanged. This also frees the name, so the save
    // below can write a fresh record.
    EXPECT_EQ(ReadFile(RecordPath("user1", "Question.unreadable-1")), GetParam().text);
    EXPECT_FALSE(StorageHelper::Cache().contains("Question"));

    // The manager then makes its default and saves; nothing else was lost.
    StorageHelper::Save("Question", SampleStoData{});
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Question"), SampleStoData{});
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Power"), Sample());
    EXPECT_TRUE(LastEnvelope().contains("Power"));
    // Checked again after the save, which must not touch the copy that was set aside.
    EXPECT_EQ(ReadFile(RecordPath("user1", "Question.unreadable-1")), GetParam().text);
}

// HalfWritten, NotJson and EmptyFile fail in the parser. WrongFieldType and WrongShape are valid
// JSON and fail when converted to the record type, so both stages have to end in the same
// treatment.
INSTANTIATE_TEST_SUITE_P(Files, StorageHelperUnreadableTest,
                         ::testing::Values(Unreadable{"HalfWritten", "{\"CurrentLevel\":12,\"AnswerSt"},
                                           Unreadable{"NotJson", "garbage \x01\x02"},
                                           Unreadable{"WrongFieldType", "{\"CurrentLevel\":\"twelve\"}"},
                                           Unreadable{"WrongShape", "[1,2,3]"},
                                           Unreadable{"EmptyFile", ""}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StorageHelperTest, ASecondUnreadableFileIsKeptBesideTheFirst) {
    for (int run = 0; run < 2; ++run) {
        // Each pass is a new run, so the damaged file is read afresh and not hidden by anything
        // remembered from the pass before.
        StorageHelper::ResetForTest();
        WriteFile(RecordPath("user1", "Power"), "{bad" + std::to_string(run));
        EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Power"));
    }
    EXPECT_EQ(ReadFile(RecordPath("user1", "Power.unreadable-1")), "{bad0");
    // The number goes up when the name is taken: "{bad0" becomes unreadable-1 and "{bad1"
    // unreadable-2, so no earlier copy is overwritten.
    EXPECT_EQ(ReadFile(RecordPath("user1", "Power.unreadable-2")), "{bad1");
}

TEST_F(StorageHelperTest, AnUnreadableCloudRecordGivesWayToTheLocalOne) {
    StorageHelper::Save("Power", Sample());
    // The envelope is well formed and its members are strings, so it is accepted as a whole. The
    // trouble sits inside one record, whose text decodes to {"CurrentLevel":"x"}.
    StorageHelper::UpdateServerStorageData(R"({"Power":"{\"CurrentLevel\":\"x\"}","Setting":"{}"})");

    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Sample());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Power")) << log.Dump();
    // The cache must hold the local text again as well, or the next upload would send the bad
    // record back to the cloud.
    EXPECT_EQ(nlohmann::ordered_json::parse(StorageHelper::Cache().at("Power")), nlohmann::ordered_json(Sample()));
    Settle();
    EXPECT_TRUE(fs::exists(RecordPath("user1", "Power")));   // a good local file is never set aside
}

TEST_F(StorageHelperTest, ATextNullRecordIsNothingWithoutAnError) {
    // JSON null parses without error and stands for no record, so it gives nothing and, unlike a
    // damaged file, logs no error.
    WriteFile(RecordPath("user1", "Power"), "null");
    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Power"));
    EXPECT_FALSE(log.Contains(LogSeverity::Error, "Power")) << log.Dump();
}

} // namespace
} // namespace Quillfen::Test
