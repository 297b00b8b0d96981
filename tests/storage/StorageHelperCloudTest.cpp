// Which copy of a record wins: the cloud's or this device's, across acknowledged and unanswered
// uploads, another player's id and files that exist but cannot be read.
#include "storage/SettingManager.h"
#include "storage/StorageManager.h"
#include "storage/StorageTestSupport.h"

#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace Quillfen::Test {
namespace {

namespace fs = std::filesystem;
using Engine::LogSeverity;

// A cloud target that a host answers: every upload waits for OnUploadAnswered.
class AnsweredCloud final : public CloudStorage {
public:
    // Keeps each envelope in the order it was sent and reports true, but gives no answer itself. A
    // test plays the host by calling StorageHelper::OnUploadAnswered, so it decides how many
    // uploads stay unanswered at a restart.
    bool SaveUserData(const std::string& json) override {
        uploads.push_back(json);
        return true;
    }
    // Needs at least one upload before it: back() on an empty vector is undefined behaviour.
    nlohmann::ordered_json Last() const { return nlohmann::ordered_json::parse(uploads.back()); }
    std::vector<std::string> uploads;
};

// Leaves every field but the level at its default, so two records of the same level compare equal.
SampleStoData Level(int level) {
    SampleStoData d;
    d.CurrentLevel = level;
    return d;
}

// The tests compare this text byte for byte with record files and envelope members, so it has to
// come from the same ordered, compact dump as the stored records.
std::string Text(const SampleStoData& d) { return nlohmann::ordered_json(d).dump(); }

// Each record goes in as a string that itself holds JSON, not as a nested object, so the text is
// encoded twice: Level(5) under "Power" begins as {"Power":"{\"CurrentLevel\":5 when that field is
// dumped first.
std::string Envelope(const std::map<std::string, SampleStoData>& records) {
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    for (const auto& [key, record] : records) envelope[key] = Text(record);
    return envelope.dump();
}

// The handler is a plain function, so what it sees is kept at file level and outlives a single
// test. A test that counts downloads sets the counter to 0 before it subscribes.
int s_downloads = 0;
bool s_sawPlayerChange = false;
void OnDownload(const EventBase&) {
    ++s_downloads;
    // Read inside the handler because the flag holds just while the event is being published;
    // after SetUserID returns it is false again.
    s_sawPlayerChange = StorageHelper::IsPlayerChange();
}

class StorageHelperCloudTest : public StorageFixture {
protected:
    // The member initializer of answered runs before this body, although it is declared further
    // down, so the pointer is already set here.
    StorageHelperCloudTest() { StorageHelper::SetCloudStorage(answered); }

    // A new start of the program on the same device.
    void Restart() {
        // The reset drops what the helper holds in memory and leaves the files, as the end of a
        // process would. The cloud target has to be set again afterwards. It is the same object,
        // so its list still holds the uploads of the earlier run.
        StorageHelper::ResetForTest();
        StorageHelper::SetCloudStorage(answered);
    }

    std::shared_ptr<AnsweredCloud> answered = std::make_shared<AnsweredCloud>();
};

struct CloudCase {
    const char* name;
    std::vector<int> savedLevels;   // saves of "Power" in the first run, in order
    // Answers carry no id and are matched to waiting uploads oldest first. With saves {8, 9} and
    // answers {1}, the acknowledgement belongs to level 8, and level 9 is still unacknowledged at
    // the restart.
    std::vector<int> answers;       // the host's answers to those uploads: 1 acknowledged, 0 refused, -1 none
    bool deviceWins;
    friend void PrintTo(const CloudCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the storage setup from the fixture and the parameter from WithParamInterface, so one test
// body runs once for each CloudCase.
class CloudCopyBehindTheDeviceTest : public StorageHelperCloudTest, public ::testing::WithParamInterface<CloudCase> {};

// The next start's download brings level 5, an older copy: it wins only over acknowledged records.
TEST_P(CloudCopyBehindTheDeviceTest, AnUnacknowledgedRecordOfAnEarlierRunBeatsTheDownload) {
    const CloudCase& c = GetParam();
    for (int level : c.savedLevels) StorageHelper::Save("Power", Level(level));
    for (int answer : c.answers)
        if (answer >= 0) StorageHelper::OnUploadAnswered(answer == 1);
    // A case without saves has no device record. Level(5) merely fills the variable then, as such
    // a case expects the cloud to win.
    const SampleStoData device = c.savedLevels.empty() ? Level(5) : Level(c.savedLevels.back());

    Restart();
    // Counted after the restart, so that the comparison below sees just the uploads the download
    // itself causes.
    const std::size_t uploads = answered->uploads.size();
    StorageHelper::UpdateServerStorageData(Envelope({{"Power", Level(5)}}));

    const SampleStoData expected = c.deviceWins ? device : Level(5);
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), expected);
    if (c.deviceWins) {   // and it goes up again
        // An assertion that ends the test, because Last() on the next line needs the new upload to
        // be there.
        ASSERT_EQ(answered->uploads.size(), uploads + 1);
        EXPECT_EQ(answered->Last().at("Power"), Text(device));
    } else {
        EXPECT_EQ(answered->uploads.size(), uploads);
    }
}

// An upload carries the whole cache, so acknowledging a later one also covers an earlier refusal:
// in LaterUploadAcknowledgedFirstRefused the answers {0, 1} refuse level 8 and accept level 9, and
// the download's level 5 wins. The lambda turns the case names into test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudCopyBehindTheDeviceTest,
    ::testing::Values(CloudCase{"NeverAnswered", {9}, {}, true},
                      CloudCase{"Acknowledged", {9}, {1}, false},
                      CloudCase{"Refused", {9}, {0}, true},
                      CloudCase{"SavedAgainAfterTheAcknowledgedUpload", {8, 9}, {1}, true},
                      CloudCase{"BothUploadsAcknowledged", {8, 9}, {1, 1}, false},
                      CloudCase{"LaterUploadAcknowledgedFirstRefused", {8, 9}, {0, 1}, false},
                      CloudCase{"NewDevice", {}, {}, false}),
    [](const auto& test) { return std::string(test.param.name); });

// The rule also holds within one run. The first download finds no local record and uploads
// nothing, so exactly two uploads wait later: the save's, and the one the second download makes
// because level 9 beat its level 5. Once both are acknowledged, level 6 from the cloud is taken.
TEST_F(StorageHelperCloudTest, ARecordSavedSinceTheFirstDownloadBeatsASecondOneUntilAcknowledged) {
    StorageHelper::UpdateServerStorageData(Envelope({{"Power", Level(5)}}));
    StorageHelper::Save("Power", Level(9));
    StorageHelper::UpdateServerStorageData(Envelope({{"Power", Level(5)}}));
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Level(9));
    StorageHelper::OnUploadAnswered(true);   // the save's upload
    StorageHelper::OnUploadAnswered(true);   // the second download's
    StorageHelper::UpdateServerStorageData(Envelope({{"Power", Level(6)}}));
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Level(6));
}

TEST_F(StorageHelperCloudTest, AnUnacknowledgedFileThatDoesNotFitGivesTheCloudRecordBack) {
    StorageHelper::Save("Power", Level(9));
    // Written past the helper, so the bookkeeping still lists "Power" as unacknowledged while its
    // file holds a string where a number belongs. Being on the list must not make a record win
    // that cannot be converted.
    WriteFile(RecordPath("user1", "Power"), R"({"CurrentLevel":"nine"})");
    Restart();
    StorageHelper::UpdateServerStorageData(Envelope({{"Power", Level(5)}}));
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Level(5));
    // The misfit is moved aside with its bytes intact, so the data is not lost when the cloud
    // record takes its place.
    EXPECT_EQ(ReadFile(RecordPath("user1", "Power.unreadable-1")), R"({"CurrentLevel":"nine"})");
}

TEST_F(StorageHelperCloudTest, TheBookkeepingLivesBesideTheRecordsAndEmptiesOnAcknowledgement) {
    StorageHelper::Save("Power", Level(3));
    // The bookkeeping is a JSON array of record keys in the player's own folder, which is why each
    // player has a separate list.
    EXPECT_EQ(nlohmann::ordered_json::parse(ReadFile(RecordPath("user1", ".unacknowledged"))),
              nlohmann::ordered_json::array({"Power"}));
    StorageHelper::OnUploadAnswered(true);
    // An empty list is written as a file of its own; the file is not deleted when nothing is left
    // to acknowledge.
    EXPECT_EQ(ReadFile(RecordPath("user1", ".unacknowledged")), "[]");
    EXPECT_EQ(ReadFile(RecordPath("user1", "Power")), Text(Level(3)));   // the record file is as before
    StorageHelper::OnUploadAnswered(true);                                // nothing waits: logged, ignored
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "no upload is waiting")) << log.Dump();
}

TEST_F(StorageHelperCloudTest, AnUnreadableBookkeepingFileLetsEveryLocalRecordWinOnce) {
    StorageHelper::Save("Power", Level(9));
    // The acknowledgement matters: with an intact, empty list the download's level 5 would win.
    // Level 9 can win below just because an unreadable list counts as if every local record were
    // unacknowledged, which prefers a needless upload to a lost change.
    StorageHelper::OnUploadAnswered(true);
    WriteFile(RecordPath("user1", ".unacknowledged"), "{broken");
    Restart();
    StorageHelper::UpdateServerStorageData(Envelope({{"Power", Level(5)}}));
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Level(9));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "not acknowledged is unreadable")) << log.Dump();
}

TEST_F(StorageHelperCloudTest, TheNextStartRemovesTheTemporariesAKilledSaveLeft) {
    StorageHelper::Save("Power", Level(2));
    WriteFile(RecordPath("user1", ".Power.tmp"), "{\"CurrentLevel\":");
    // A temporary is named with a dot, the file's name and ".tmp". The bookkeeping file starts
    // with a dot itself, hence the two dots here.
    WriteFile(RecordPath("user1", "..unacknowledged.tmp"), "[");
    Restart();
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Power"), Level(2));
    EXPECT_FALSE(fs::exists(RecordPath("user1", ".Power.tmp")));
    EXPECT_FALSE(fs::exists(RecordPath("user1", "..unacknowledged.tmp")));
    // The clean-up has to tell temporaries from other dot files, or it would delete the
    // bookkeeping as well.
    EXPECT_TRUE(fs::exists(RecordPath("user1", ".unacknowledged")));
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "removed 2 temporary file(s)")) << log.Dump();
}

// ---------------------------------------------------------------------------------------------
// Another player

TEST_F(StorageHelperCloudTest, AnotherIdGivesTheCacheThatPlayersRecordsOnly) {
    WriteFile(RecordPath("p2", "Power"), Text(Level(20)));
    StorageHelper::Save("Power", Level(1));
    StorageHelper::Save("Setting", Level(2));
    s_downloads = 0;
    EventManager::Subscribe<StorageHelper::DownloadStorageEvent>(EventHandler::Of(&OnDownload));

    UserManager::SetUserID(std::string("p2"));

    EXPECT_EQ(s_downloads, 1);
    EXPECT_TRUE(s_sawPlayerChange);
    EXPECT_FALSE(StorageHelper::IsPlayerChange());
    EXPECT_EQ(StorageHelper::Cache(), (std::map<std::string, std::string>{{"Power", Text(Level(20))}}));
    // Any save uploads the whole cache, so this one shows what goes up under the new id besides
    // "Question" itself.
    StorageHelper::Save("Question", Level(3));
    EXPECT_FALSE(answered->Last().contains("Setting"));   // nothing of user1 goes up under p2
    EXPECT_EQ(answered->Last().at("Power"), Text(Level(20)));
    EXPECT_FALSE(fs::exists(RecordPath("p2", "Setting")));
    EXPECT_EQ(ReadFile(RecordPath("user1", "Power")), Text(Level(1)));

    UserManager::SetUserID(std::string("p2"));   // the same id again changes nothing
    EXPECT_EQ(s_downloads, 1);
}

// Both players save the same key, so matching an answer by key would clear p2's "Power" too early.
// The queue of waiting uploads survives the change of player: the first answer is spent on user1's
// upload, the second on p2's.
TEST_F(StorageHelperCloudTest, AnAnswerToThePreviousPlayersUploadAcknowledgesNothingOfTheNext) {
    StorageHelper::Save("Power", Level(1));   // user1's upload waits for its answer
    UserManager::SetUserID(std::string("p2"));
    StorageHelper::Save("Power", Level(2));
    StorageHelper::OnUploadAnswered(true);    // the answer to user1's upload
    EXPECT_EQ(StorageHelper::Unacknowledged(), std::set<std::string>{"Power"});
    StorageHelper::OnUploadAnswered(true);
    EXPECT_TRUE(StorageHelper::Unacknowledged().empty());
}

TEST_F(StorageHelperCloudTest, TheSettingsOfAPlayerWithoutARecordStartAsAtAFirstStart) {
    SettingManager::Init();
    // Differs from the default, so a value carried over from user1 would be visible in p2's
    // settings.
    SettingManager::SetIsMusicOn(false);
    WriteFile(RecordPath("p3", "Setting"), R"({"IsMusicOn":true,"IsSoundOn":false,"IsVibrateOn":true})");

    UserManager::SetUserID(std::string("p2"));
    EXPECT_EQ(SettingManager::Data(), (SettingStoData{true, true, true}));
    // The defaults are also written to p2's file, not just held in memory.
    EXPECT_EQ(nlohmann::ordered_json::parse(ReadFile(RecordPath("p2", "Setting"))).get<SettingStoData>(),
              (SettingStoData{true, true, true}));

    UserManager::SetUserID(std::string("p3"));   // one with a record takes it
    EXPECT_EQ(SettingManager::Data(), (SettingStoData{true, false, true}));
    // user1's file must keep the music off, although defaults were saved for another player in
    // between.
    EXPECT_FALSE(nlohmann::ordered_json::parse(ReadFile(RecordPath("user1", "Setting"))).get<SettingStoData>().IsMusicOn);
}

// ---------------------------------------------------------------------------------------------
// A record file that exists but cannot be read

struct Unopenable {
    const char* name;
    // Puts something at the record's path that cannot be opened. A plain function pointer is
    // enough, as the lambdas below capture nothing.
    void (*make)(const fs::path& file);
    bool needsNonRoot;
    friend void PrintTo(const Unopenable& u, std::ostream* os) { *os << u.name; }
};

class UnreadableFileTest : public StorageHelperCloudTest, public ::testing::WithParamInterface<Unopenable> {};

TEST_P(UnreadableFileTest, IsNeverWrittenOverInThatRun) {
    // File permissions do not stop root, so the NoPermission case would find a readable file and
    // fail.
    if (GetParam().needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const fs::path file = RecordPath("user1", "Power");
    // Creates the folder above the player's and leaves the player's own to the case: a symlink
    // cannot be created under a name that already exists.
    fs::create_directories(file.parent_path().parent_path());
    GetParam().make(file);
    struct stat before {};
    // lstat does not follow a link in the last part of the path, but it does follow one in a
    // folder before it. With a linked player folder it therefore reports the file in the target
    // folder.
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);

    EXPECT_FALSE(StorageHelper::Load<SampleStoData>("Power"));
    StorageHelper::Save("Power", Level(4));
    StorageHelper::Save("Power", Level(5));

    struct stat after {};
    ASSERT_EQ(::lstat(file.c_str(), &after), 0);
    // A save puts a new file in place of the old one by renaming, so a replaced record would show
    // another inode number.
    EXPECT_EQ(before.st_ino, after.st_ino);   // the very same file stands
    EXPECT_EQ(StorageHelper::GetCacheData<SampleStoData>("Power"), Level(5));   // the change lives in memory
    // One load and two saves meet the same unreadable file, but the error is logged once for the
    // run.
    EXPECT_EQ(log.Count("Load Power: cannot read the local file"), 1u) << log.Dump();
    // Once it can be read again, it wins over the cloud copy that carried the in-memory changes.
    EXPECT_TRUE(StorageHelper::Unacknowledged().contains("Power"));
    StorageHelper::OnUploadAnswered(true);
    EXPECT_TRUE(StorageHelper::Unacknowledged().contains("Power"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(Unopenable{"PlayerFolderIsALink",
                                 [](const fs::path& f) {
                                     // The folder it points to is never read from nor written to.
                                     const fs::path elsewhere = f.parent_path().parent_path().parent_path() / "elsewhere";
                                     // Three levels up from the record lies outside the folder
                                     // that holds the players, so a write through the link would
                                     // land in a foreign place.
                                     WriteFile(elsewhere / f.filename(), Text(Level(30)));
                                     fs::create_directory_symlink(elsewhere, f.parent_path());
                                 },
                                 false},
                      Unopenable{"NoPermission",
                                 [](const fs::path& f) {
                                     WriteFile(f, Text(Level(30)));
                                     // Denies opening the file but not lstat, which needs access
                                     // to the folder alone.
                                     fs::permissions(f, fs::perms::none);
                                 },
                                 true}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace Quillfen::Test
