/*
 * Tests the best star rating held per level: which stored entries survive loading, when a new
 * result replaces an old one, and how ratings add up. Records are written to user1's local file
 * before the manager is taken, and results are read from memory, the file, the upload count and a
 * counting event listener.
 */
#include "game/LevelStarsManager.h"

#include "foundation/EventManager.h"
#include "game/GameTestSupport.h"
#include "game/LevelStarsEvent.h"
#include "host/UserManager.h"

#include <nlohmann/json.hpp>

using namespace Quillfen;
using Json = nlohmann::ordered_json;

namespace {

// Counts events and ignores their content. The handler is bound to this object's address, so the
// object must outlive its subscription.
struct Announcements {
    int count = 0;
    void On(const EventBase&) { ++count; }
};

class LevelStarsManagerTest : public Test::GameTest {
protected:
    static void Store(const std::string& text) { StorageManager::SaveInLocalFile("user1", "LevelStars", text); }
    static Json File() { return Json::parse(*StorageManager::LoadFromLocalFile("user1", "LevelStars")); }
    static LevelStarsManager& Restart() {
        LevelStarsManager::ResetForTest();
        StorageHelper::ResetForTest();
        return LevelStarsManager::Instance();
    }
};

} // namespace

TEST_F(LevelStarsManagerTest, AnEntryWhoseKeyIsNoLevelIsLeftOutAloneWithAWarningNamingIt) {
    // Levels are plain positive decimal numbers that fit std::int32_t: "07" fails on its leading
    // zero and 2147483648 is one past the maximum. Key "5" is sound, but its 9 stars are not.
    Store(R"({"StarsDict":{"1":3,"0":2,"-4":1,"07":3,"2147483648":2,"x":1,"12":2,"5":9}})");
    const LevelStarsManager& stars = LevelStarsManager::Instance();
    EXPECT_EQ(stars.Data().StarsDict, (std::map<std::string, std::int32_t>{{"1", 3}, {"12", 2}}));
    for (const char* key : {"\"0\"", "\"-4\"", "\"07\"", "\"2147483648\"", "\"x\""})
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, key)) << key << "\n" << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "member \"5\"")) << "stars outside 0-3\n" << log.Dump();
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
    // Levels 1 and 12 remain, giving 3 + 2 = 5.
    EXPECT_EQ(stars.TotalStarsBefore(13), 5);
}

TEST_F(LevelStarsManagerTest, OnlyBetterStarsAreKeptSavedAndAnnounced) {
    Announcements announced;
    EventManager::Subscribe<LevelStarsEvent>(EventHandler::Of(&announced, &Announcements::On));
    LevelStarsManager& stars = LevelStarsManager::Instance();
    const int uploads = cloud->UploadCount();
    // Of the ratings 2, 1, 2, 3 for level 4, the first and last are improvements, hence two events
    // and two uploads. An equal rating counts as no improvement.
    EXPECT_TRUE(stars.Keep(4, 2));
    EXPECT_FALSE(stars.Keep(4, 1));
    EXPECT_FALSE(stars.Keep(4, 2));
    EXPECT_TRUE(stars.Keep(4, 3));
    EXPECT_EQ(stars.BestStars(4), 3);
    EXPECT_EQ(announced.count, 2);
    EXPECT_EQ(cloud->UploadCount(), uploads + 2);
    EXPECT_EQ(File()["StarsDict"], Json::parse(R"({"4":3})"));
    // A caller's mistake keeps nothing.
    EXPECT_FALSE(stars.Keep(0, 3));
    EXPECT_FALSE(stars.Keep(5, 4));
    EXPECT_FALSE(stars.Keep(5, 0));
    EXPECT_EQ(Restart().Data().StarsDict, (std::map<std::string, std::int32_t>{{"4", 3}}));
    // The listener is a local variable, so it must be unsubscribed before the test returns. The
    // EXPECT checks above don't leave the function on failure, so this line is still reached.
    EventManager::UnSubscribe<LevelStarsEvent>(EventHandler::Of(&announced, &Announcements::On));
}

TEST_F(LevelStarsManagerTest, TheTotalCountsOnlyTheLevelsBeforeTheOneGiven) {
    // As map keys these sort as text, with "10" ahead of "2", so the sum has to compare level
    // numbers. Before level 10 it is 3 + 1 + 2 = 6; before 11, level 10 adds 3 more.
    Store(R"({"StarsDict":{"1":3,"2":1,"9":2,"10":3}})");
    const LevelStarsManager& stars = LevelStarsManager::Instance();
    EXPECT_EQ(stars.TotalStarsBefore(1), 0);
    EXPECT_EQ(stars.TotalStarsBefore(3), 4);
    EXPECT_EQ(stars.TotalStarsBefore(10), 6);
    EXPECT_EQ(stars.TotalStarsBefore(11), 9);
}

TEST_F(LevelStarsManagerTest, ACloudRecordOrAnotherPlayersReplacesTheStarsWithoutItsBadEntries) {
    Store(R"({"StarsDict":{"1":3}})");
    LevelStarsManager& stars = LevelStarsManager::Instance();
    StorageHelper::UpdateServerStorageData(Json{{"LevelStars", R"({"StarsDict":{"2":2,"zero":3}})"}}.dump());
    // Level 1 is gone: the cloud record takes the place of the local one, and its malformed key
    // reaches neither memory nor the file.
    EXPECT_EQ(stars.Data().StarsDict, (std::map<std::string, std::int32_t>{{"2", 2}}));
    EXPECT_EQ(File()["StarsDict"], Json::parse(R"({"2":2})"));
    UserManager::SetUserID(std::string("p2"));
    EXPECT_TRUE(stars.Data().StarsDict.empty());
}
