/*
 * Checks how a user id becomes a folder name under Save and back, and what the storage calls do
 * with odd input. The id tests set a user, save a record through StorageHelper, wait for the
 * writer, look at the files, then reset the helper and load the record again. Others call
 * StorageManager directly with bad keys, missing ids or a user to clear.
 */
#include "storage/StorageManager.h"
#include "storage/StorageTestSupport.h"

#include <set>

namespace Quillfen::Test {
namespace {

namespace fs = std::filesystem;

// The name becomes the test's suffix, so it must be unique and free of spaces and punctuation.
// PrintTo shows it in place of the id, which may hold control characters.
struct UserIdCase {
    const char* name;
    std::string id;
    std::string folder;   // expected folder name under Save
    friend void PrintTo(const UserIdCase& c, std::ostream* os) { *os << c.name; }
};

class StorageManagerUserIdTest : public StorageFixture, public ::testing::WithParamInterface<UserIdCase> {};

// Every file under the data folder, relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
    // A save may still be waiting on the writer, and the walk would then miss its file.
    StorageWriter::Drain();
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

TEST_P(StorageManagerUserIdTest, KeepsTheRecordsInOneFolderUnderSave) {
    const UserIdCase& c = GetParam();
    // The data folder sits one level down, so that a write that escapes it would land in a folder we watch.
    const fs::path outer = DataFolder();
    Engine::Platform::SetPersistentDataPath(outer / "data");
    UserManager::SetUserID(c.id);
    SampleStoData record;
    record.Name = c.id;

    StorageHelper::Save("Power", record);

    EXPECT_EQ(StorageManager::UserFolderName(c.id), c.folder);
    EXPECT_EQ(StorageManager::UserIdFromFolderName(c.folder), std::optional<std::string>(c.id));
    // The record and the list of what the host has not acknowledged yet, both in the user's folder.
    const std::set<std::string> expected = {(fs::path("data") / "Save" / c.folder / "Power").string(),
                                            (fs::path("data") / "Save" / c.folder / ".unacknowledged").string()};
    // The sets must be equal, so a file written beside data or a stray one in the user's folder
    // fails the test too.
    EXPECT_EQ(FilesUnder(outer), expected);
    StorageHelper::ResetForTest();
    EXPECT_EQ(StorageHelper::Load<SampleStoData>("Power"), record);
}

// A leading percent sign marks an escaped name: in "../../escape" each slash turns into %2F and
// the sign goes in front, giving %..%2F..%2Fescape. An id that itself begins with the sign is
// escaped as well, so %2E becomes %%252E, while a%b stays as it is. The longest escaped name is 1
// + 3 + 251 = 255 bytes. The control case passes its length, 5, or the string would end at the
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Ids, StorageManagerUserIdTest,
    ::testing::Values(UserIdCase{"Plain", "u_10086", "u_10086"},
                      UserIdCase{"Chinese", "玩家七", "玩家七"},
                      UserIdCase{"Dot", ".", "%."},
                      UserIdCase{"DotDot", "..", "%.."},
                      UserIdCase{"Slash", "../../escape", "%..%2F..%2Fescape"},
                      UserIdCase{"Absolute", "/etc/passwd", "%%2Fetc%2Fpasswd"},
                      UserIdCase{"Backslash", "..\\x", "%..%5Cx"},
                      UserIdCase{"Control", std::string("a\nb\0c", 5), "%a%0Ab%00c"},
                      UserIdCase{"LeadingPercent", "%2E", "%%252E"},
                      UserIdCase{"InnerPercent", "a%b", "a%b"},
                      // The longest ids of the first two forms keep the names they had.
                      UserIdCase{"LongestPlain", std::string(255, 'p'), std::string(255, 'p')},
                      UserIdCase{"LongestEscaped", "/" + std::string(251, 'e'), "%%2F" + std::string(251, 'e')}),
    [](const auto& test) { return std::string(test.param.name); });


class StorageManagerTest : public StorageFixture {};

TEST_F(StorageManagerTest, DistinctIdsNeverShareAFolder) {
    // Some ids look like another id's folder: "." is stored as "%.", which is itself the next id
    // and so must get a different name.
    const std::vector<std::string> ids = {".", "%.", "%2E", "a/b", "a%2Fb", "%a%2Fb", "..", "%..", ""};
    std::set<std::string> folders;
    for (const std::string& id : ids)
        if (auto folder = StorageManager::UserFolderName(id)) {
            EXPECT_TRUE(folders.insert(*folder).second) << id;
        }
    EXPECT_EQ(folders.size(), ids.size() - 1);   // all but the empty id
}

TEST_F(StorageManagerTest, AnIdTooLongForAFileNameGetsABoundedFolderOfItsOwn) {
    // Two ids that differ only past the prefix, one of whole Chinese characters.
    const std::vector<std::string> ids = {std::string(300, 'x'), std::string(300, 'x') + "y", [] {
                                              // 100 characters of 3 bytes make 300 bytes. The
                                              // prefix has room for 21 of them, bytes 1 to 63
                                              // after the leading sign, so "%~" begins at byte 64.
                                              std::string id;
                                              for (int i = 0; i < 100; ++i) id += "玩";
                                              return id;
                                          }()};
    std::set<std::string> folders;
    for (const std::string& id : ids) {
        const std::optional<std::string> folder = StorageManager::UserFolderName(id);
        ASSERT_TRUE(folder);
        EXPECT_TRUE(folders.insert(*folder).second) << *folder;
        // One byte for the leading sign, then the prefix, two bytes for "%~" and 32 for the rest,
        // however long the id is.
        EXPECT_LE(folder->size(), 1 + StorageManager::MaxPrefixBytes + 2 + 32);
        EXPECT_TRUE(folder->starts_with("%" + id.substr(0, 30))) << *folder;   // readable
        // A shortened name holds only the start of the id, so the id cannot be worked out from it.
        EXPECT_FALSE(StorageManager::UserIdFromFolderName(*folder));

        UserManager::SetUserID(id);
        SampleStoData record;
        record.Name = id;
        StorageHelper::Save("Power", record);
        Settle();
        EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
        EXPECT_TRUE(fs::is_regular_file(DataFolder() / "Save" / *folder / "Power"));
        StorageHelper::ResetForTest();
        EXPECT_EQ(StorageHelper::Load<SampleStoData>("Power"), record);   // a later run finds it
    }
    // The prefix of the Chinese id ends on a whole character (3 bytes each).
    EXPECT_EQ(StorageManager::UserFolderName(ids[2])->find("%~"), 1 + 63u);
}

TEST_F(StorageManagerTest, AKeyThatIsNoFileNameIsRefusedAtOnce) {
    // A key names a file inside the user's folder, and one that begins with a dot could clash with
    // .unacknowledged, which is kept there. The exception has to come from the call itself, not
    // later from the writer.
    for (const std::string key : {"", "../Power", "a/b", ".hidden"})
        EXPECT_THROW(StorageManager::SaveInLocalFile(std::string("user1"), key, "{}"), std::invalid_argument) << key;
}

TEST_F(StorageManagerTest, MissingIdsAreLoggedByEachOperation) {
    StorageManager::Save(std::nullopt, "Power", "{}");
    StorageManager::ClearLocalDefault(std::nullopt, "Power");
    EXPECT_TRUE(log.Contains("[ZZ]ZZ[StorageManager]: SaveLocalDefault; userId == null"));
    EXPECT_TRUE(log.Contains("[ZZ]ZZ[StorageManager]: ClearLocalDefault; userId == null"));
    EXPECT_EQ(StorageManager::Load(std::nullopt, "Power"), "");
}

TEST_F(StorageManagerTest, ClearAllRemovesTheUsersFolderOnly) {
    StorageManager::Save(std::string("user1"), "Power", "{}");
    StorageManager::Save(std::string("user2"), "Power", "{}");
    StorageManager::ClearAllUserLocalStorage(std::string("user1"));
    // No Settle comes first, so both checks count on the disk being in its final state when the
    // clear returns.
    EXPECT_FALSE(fs::exists(RecordPath("user1", "Power").parent_path()));
    EXPECT_TRUE(fs::exists(RecordPath("user2", "Power")));
}

} // namespace
} // namespace Quillfen::Test
