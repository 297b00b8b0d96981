/*
 * Tests how the collection of won idioms is loaded, counted, saved and replaced. Most tests write
 * a JSON record into user1's local file first, then take the manager and compare its map with what
 * should survive loading. Changes are checked from three sides: the map in memory, the number of
 * cloud uploads and the text in the local file.
 */
#include "game/IdiomCollectionManager.h"

#include "game/GameTestSupport.h"
#include "host/UserManager.h"

#include <nlohmann/json.hpp>

using namespace Quillfen;
using Json = nlohmann::ordered_json;
using Won = std::map<std::string, std::int32_t>;

namespace {

class IdiomCollectionManagerTest : public Test::GameTest {
protected:
    static void Store(const std::string& text) { StorageManager::SaveInLocalFile("user1", "IdiomCollection", text); }
    // Dereferences the loaded text unchecked, so a record must already be saved. It reads user1's
    // file whichever player is current.
    static Json File() { return Json::parse(*StorageManager::LoadFromLocalFile("user1", "IdiomCollection")); }
    // Both resets come before Instance(), so what the returned manager holds comes from storage
    // and not from memory.
    static IdiomCollectionManager& Restart() {
        IdiomCollectionManager::ResetForTest();
        StorageHelper::ResetForTest();
        return IdiomCollectionManager::Instance();
    }
};

} // namespace

TEST_F(IdiomCollectionManagerTest, ANewPlayerHasWonNoIdiomAndAnOldRecordWithoutTheKeyReadsAsEmpty) {
    EXPECT_TRUE(IdiomCollectionManager::Instance().Won().empty());
    Store(R"({"SomethingElse":1})");
    EXPECT_TRUE(Restart().Won().empty());
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
}

// Damaged entries go, each with a warning; the sound ones stay. The keys of the table below are
// not the idiom's form: too short, too long, Latin, an emoji, a Han character and a mark.
TEST_F(IdiomCollectionManagerTest, AnEntryThatIsNoIdiomOrCountsBelowOneIsLeftOutAndTheOthersStay) {
    Store(R"({"WonDict":{"一心一意":2,"一心":1,"一心一意一":1,"abcd":1,"🀄🀄🀄🀄":1,"一心一。":1,"")"
          R"(:1,"意气风发":0,"发人深省":-3,"出神入化":1}})");
    const IdiomCollectionManager& won = IdiomCollectionManager::Instance();
    // The last two bad entries have well-formed keys and fail on their counts, 0 and -3. They are
    // therefore not among the six form warnings below and are looked up by name.
    EXPECT_EQ(won.Won(), (Won{{"一心一意", 2}, {"出神入化", 1}}));
    EXPECT_EQ(log.Count("is no idiom (four Han characters); it is left out"), 6u) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "member \"意气风发\"")) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "member \"发人深省\"")) << log.Dump();
    EXPECT_TRUE(won.Holds("出神入化"));
    EXPECT_FALSE(won.Holds("意气风发"));
}

TEST_F(IdiomCollectionManagerTest, AWonBoardCountsEachOfItsIdiomsOnceInOneSave) {
    IdiomCollectionManager& won = IdiomCollectionManager::Instance();
    const int uploads = cloud->UploadCount();
    // The repeated idiom adds 1, not 2, and the malformed one logs an error without stopping the
    // rest. The next board then brings 一心一意 to 1 + 1 = 2.
    won.AddWonBoard({"一心一意", "意气风发", "一心一意", "not one"});
    EXPECT_EQ(cloud->UploadCount(), uploads + 1);
    won.AddWonBoard({"一心一意"});
    EXPECT_EQ(won.TimesWon("一心一意"), 2);
    EXPECT_EQ(won.TimesWon("意气风发"), 1);
    EXPECT_EQ(won.TimesWon("出神入化"), 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "AddWonBoard; an idiom of 7 bytes is no idiom")) << log.Dump();
    // Nothing to add, nothing saved.
    won.AddWonBoard({});
    EXPECT_EQ(cloud->UploadCount(), uploads + 2);
    EXPECT_EQ(File()["WonDict"], Json::parse(R"({"一心一意":2,"意气风发":1})"));
    EXPECT_EQ(Restart().Won(), (Won{{"一心一意", 2}, {"意气风发", 1}}));
}

TEST_F(IdiomCollectionManagerTest, ACountAtTheTopOfItsRangeStaysThere) {
    // This is the largest std::int32_t; adding one more would overflow.
    Store(R"({"WonDict":{"一心一意":2147483647}})");
    IdiomCollectionManager& won = IdiomCollectionManager::Instance();
    won.AddWonBoard({"一心一意"});
    EXPECT_EQ(won.TimesWon("一心一意"), 2147483647);
}

TEST_F(IdiomCollectionManagerTest, ACloudRecordOrAnotherPlayersReplacesTheCollectionWithoutItsBadEntries) {
    Store(R"({"WonDict":{"一心一意":1}})");
    IdiomCollectionManager& won = IdiomCollectionManager::Instance();
    // The record travels as JSON text inside a JSON string. 一心一意 disappears because the cloud
    // record replaces the local one and is not merged with it.
    StorageHelper::UpdateServerStorageData(Json{{"IdiomCollection", R"({"WonDict":{"出神入化":4,"x":1}})"}}.dump());
    EXPECT_EQ(won.Won(), (Won{{"出神入化", 4}}));
    EXPECT_EQ(File()["WonDict"], Json::parse(R"({"出神入化":4})"));
    UserManager::SetUserID(std::string("p2"));
    EXPECT_TRUE(won.Won().empty());
}
