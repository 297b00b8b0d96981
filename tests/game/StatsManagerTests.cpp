// The statistics record's keeper: its record tidied when read or downloaded, another player's
// taken as his own, a record of the wrong kind set aside for an empty one, and the board clock
// that follows only the board in play.
#include "game/StatsManager.h"

#include "game/GameTestSupport.h"
#include "host/UserManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>

using namespace Quillfen;
using Json = nlohmann::ordered_json;

namespace {

class StatsManagerTest : public Test::GameTest {
protected:
    // The tests that start from a stored record call this before their first Instance(), so that
    // the manager finds the record when it loads.
    static void Store(const std::string& text) { StorageManager::SaveInLocalFile("user1", "Stats", text); }
    // The optional is dereferenced unchecked, so a record must have been saved before this is
    // called.
    static Json File() { return Json::parse(*StorageManager::LoadFromLocalFile("user1", "Stats")); }
};

} // namespace

TEST_F(StatsManagerTest, AnOldPlayerWithoutTheRecordStartsFromNothingAndTheFirstWinMakesIt) {
    StatsManager& stats = StatsManager::Instance();
    EXPECT_EQ(stats.Data(), StatsStoData{});
    EXPECT_TRUE(stats.Recent().empty());
    EXPECT_FALSE(StorageManager::LoadFromLocalFile("user1", "Stats")) << "nothing is written before a win";
    stats.TimeBoard(3, false, 12.4);
    stats.CountWin(3, false, 1, 1);
    // The win is keyed by its number, "1", in both maps, and 12.4 seconds are kept as 12. The
    // clock fields are back at zero in the same record. Objects of ordered_json compare in
    // sequence, so the order of the fields counts too.
    EXPECT_EQ(File(), Json::parse(R"({"BoardsWon":1,"HintsUsed":1,"WrongPlacements":1,"RecentSeconds":{"1":12},"RecentLevels":{"1":3},"ClockLevel":0,"ClockReplay":false,"ClockTenths":0})"));
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
}

TEST_F(StatsManagerTest, TheClockCountsOnlyTheBoardInPlayAndStartsAfreshForAnother) {
    StatsManager& stats = StatsManager::Instance();
    stats.TimeBoard(5, false, 10);
    stats.TimeBoard(5, false, 2.5);
    EXPECT_DOUBLE_EQ(stats.BoardSeconds(5, false), 12.5);
    EXPECT_DOUBLE_EQ(stats.BoardSeconds(5, true), 0) << "a replay of the level is another board";
    stats.TimeBoard(2, true, 4);
    EXPECT_DOUBLE_EQ(stats.BoardSeconds(5, false), 0);
    EXPECT_DOUBLE_EQ(stats.BoardSeconds(2, true), 4);
    // Neither a negative nor an infinite time may change the clock, which stays at the 4 seconds
    // counted above.
    stats.TimeBoard(2, true, -3);
    stats.TimeBoard(2, true, std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(stats.BoardSeconds(2, true), 4);
    // A win of a board the clock was not on counts no time.
    stats.CountWin(7, false, 0, 0);
    // Win 1 on level 7 gets 0 seconds, since the clock was on the replay of level 2.
    EXPECT_EQ(stats.Recent(), (std::vector<StatsWindow::Play>{{1, 7, 0}}));
}

TEST_F(StatsManagerTest, AnUnfinishedBoardsTimeIsKeptOnceAndGoesOnAtTheNextStartUntilItsWin) {
    StatsManager& stats = StatsManager::Instance();
    stats.TimeBoard(9, true, 12.34);
    // The count is taken after the board was timed, so the difference below comes from the two
    // KeepClock() calls alone.
    const int uploads = cloud->UploadCount();
    stats.KeepClock();
    stats.KeepClock();
    EXPECT_EQ(cloud->UploadCount(), uploads + 1) << "the same clock kept again saves nothing";
    EXPECT_EQ(File()["ClockLevel"], 9);
    EXPECT_EQ(File()["ClockReplay"], true);
    // The clock is kept in whole tenths: 12.34 seconds become 123, and the next start goes on from
    // 12.3.
    EXPECT_EQ(File()["ClockTenths"], 123);

    // Dropping both the manager and the storage helper imitates a new start: the clock can then
    // come back only from what was saved.
    StatsManager::ResetForTest();
    StorageHelper::ResetForTest();
    StatsManager& again = StatsManager::Instance();
    EXPECT_DOUBLE_EQ(again.BoardSeconds(9, true), 12.3);
    again.TimeBoard(9, true, 30);
    again.CountWin(9, true, 0, 0);
    // The kept 12.3 seconds and the 30 played after the restart make 42.3, which the win records
    // as 42.
    EXPECT_EQ(again.Recent(), (std::vector<StatsWindow::Play>{{1, 9, 42}}));
    EXPECT_EQ(File()["ClockLevel"], 0) << "the win ends the kept clock in its own save";
    EXPECT_EQ(File()["ClockTenths"], 0);
}

TEST_F(StatsManagerTest, ARecordWithEntriesThatDoNotPairIsTidiedWithWarningsAndTheRestStays) {
    // Entry "9" has a time but no level, and "two" is no win number. Both are dropped, while wins
    // 1 and 2 have both halves and stay.
    Store(R"({"BoardsWon":2,"HintsUsed":5,"WrongPlacements":-3,"RecentSeconds":{"1":30,"2":40,"9":7,"two":1},)"
          R"("RecentLevels":{"1":8,"2":9}})");
    const StatsManager& stats = StatsManager::Instance();
    EXPECT_EQ(stats.Data().HintsUsed, 5);
    EXPECT_EQ(stats.Data().WrongPlacements, 0) << "out of range: its default";
    EXPECT_EQ(stats.Recent(), (std::vector<StatsWindow::Play>{{1, 8, 30}, {2, 9, 40}}));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "\"9\"")) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "\"two\"")) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "WrongPlacements")) << log.Dump();
}

TEST_F(StatsManagerTest, ARecordOfTheWrongKindIsSetAsideAndPlayGoesOnFromAnEmptyOne) {
    // One field of the wrong type rejects the record as a whole: the valid HintsUsed of 5 is not
    // kept either. Compare the negative count above, which merely falls back to its default.
    Store(R"({"BoardsWon":"many","HintsUsed":5})");
    StatsManager& stats = StatsManager::Instance();
    EXPECT_EQ(stats.Data(), StatsStoData{});
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "BoardsWon")) << log.Dump();
    stats.CountWin(1, false, 0, 0);
    Frames(2);
    EXPECT_EQ(File()["BoardsWon"], 1);
    const std::filesystem::path folder = *StorageManager::UserFolder("user1");
    EXPECT_TRUE(std::filesystem::exists(folder / "Stats.unreadable-1")) << "the damaged text is kept aside";
}

TEST_F(StatsManagerTest, ACloudRecordOrAnotherPlayersReplacesTheStatistics) {
    Store(R"({"BoardsWon":1,"RecentSeconds":{"1":9},"RecentLevels":{"1":1}})");
    StatsManager& stats = StatsManager::Instance();
    // The download is an object whose "Stats" value is itself JSON text, hence the raw string
    // inside the outer object that is dumped.
    StorageHelper::UpdateServerStorageData(
        Json{{"Stats", R"({"BoardsWon":40,"HintsUsed":3,"RecentSeconds":{"40":50,"39":60},"RecentLevels":{"40":40}})"}}.dump());
    EXPECT_EQ(stats.Data().BoardsWon, 40);
    EXPECT_EQ(stats.Recent(), (std::vector<StatsWindow::Play>{{40, 40, 50}})) << "the time without its level is left out";
    // The tidied form is what gets written back, so the unpaired win 39 is gone from the file as
    // well.
    EXPECT_EQ(File()["RecentSeconds"], Json::parse(R"({"40":50})"));
    UserManager::SetUserID(std::string("p2"));
    // The reference taken before the change of user is still the one to ask, and it now shows the
    // empty record of a player who has none.
    EXPECT_EQ(stats.Data(), StatsStoData{});
}
