/*
 * Tests the upgrade steps and beauties a player unlocks: the order of the steps, the one aimed at,
 * the random choice of beauties, the box award and the stored record. A fixture caches small
 * tables before a test first asks for the manager, which builds its sequence from them. Tests then
 * drive the manager directly, through the level in play, through host replies or through a record
 * from disk or cloud. They check the outcome in the manager, in user1's "Upgrade" file, in the log
 * and in a count of upgrade events. An award takes two stages, a request and a later reply, and
 * the record may change in between.
 */
#include "game/UpgradeManager.h"

#include "data/TableManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "foundation/EventManager.h"
#include "foundation/ListPool.h"
#include "game/GameTestSupport.h"
#include "game/MissionManager.h"
#include "host/KoSdkMgr.h"
#include "host/UserManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace Quillfen;

namespace {

// Counts the events it is subscribed to without looking into them. Tests set the count back to
// zero when earlier steps should not be included.
struct EventCounter {
    int count = 0;
    void On(const EventBase&) { ++count; }
};

// Name and alias are derived from the id, so a row can be recognised by either. The mission is the
// level whose win makes the step available.
UpgradeTableDataItem Row(int id, int type, int level, int mission) {
    UpgradeTableDataItem row;
    row.Id = id;
    row.UpgradeType = type;
    row.Name = "n" + std::to_string(id);
    row.Alias = "a" + std::to_string(id);
    row.Level = level;
    row.Mission = mission;
    return row;
}

BeautyTableDataItem Beauty(int id) {
    BeautyTableDataItem row;
    row.Id = id;
    row.Name = "b" + std::to_string(id);
    row.Alias = "beauty" + std::to_string(id);
    return row;
}

// Fixture with seven upgrade rows on three tracks and five beauties. The tables are in place
// before a test body runs, so a test that needs other rows or a stored record must supply them
// before its first Instance() call.
class UpgradeTest : public Test::GameTest {
protected:
    EventCounter events;

    // Rows won at the same level keep their table order, so 2 comes before 12 although both belong
    // to level 5.
    UpgradeTest() {
        // Table order 1,2,3,11,12,21,22; by level won: 1,11,21 (0), 2,12 (5), 22 (8), 3 (10).
        TableManager::CacheTable<UpgradeTableDataItem>({Row(1, 1, 0, 0), Row(2, 1, 1, 5), Row(3, 1, 2, 10),
                                                         Row(11, 2, 0, 0), Row(12, 2, 1, 5), Row(21, 3, 0, 0),
                                                         Row(22, 3, 1, 8)});
        TableManager::CacheTable<BeautyTableDataItem>({Beauty(1), Beauty(2), Beauty(3), Beauty(4), Beauty(5)});
        SomeMainQuestions(3);
        EventManager::Subscribe<UpgradeEvent>(EventHandler::Of(&events, &EventCounter::On));
    }
    // The handler points into this fixture, so it must be taken off before the counter is
    // destroyed. An equal handler built from the same object and method identifies the
    // subscription.
    ~UpgradeTest() override { EventManager::UnSubscribe<UpgradeEvent>(EventHandler::Of(&events, &EventCounter::On)); }

    static void Store(const std::string& text) { StorageManager::SaveInLocalFile("user1", "Upgrade", text); }
    static std::optional<std::string> File() { return StorageManager::LoadFromLocalFile("user1", "Upgrade"); }
    // Changes the level in play on a copy of the mission record and hands the whole copy back, so
    // the other mission fields keep their values.
    static void PlayingLevel(int level) {
        MissionStoData data = MissionManager::Instance().Data();
        data.CurrentLevel = level;
        MissionManager::Instance().SetData(data);
    }
    // Dereferences the lookup directly, so it may be used just for ids present in the cached
    // table.
    static const UpgradeTableDataItem& R(int id) { return *UpgradeManager::GetUpgradeTableDataItem(id); }
    static std::vector<int> Ids(const UpgradeManager::RowList& rows) {
        std::vector<int> ids;
        for (const auto* r : rows) ids.push_back(r->Id);
        return ids;
    }
    static std::vector<int> DisplayIds(UpgradeManager& m) {
        std::vector<int> ids;
        for (const auto* b : m.DisplayBeautyList()) ids.push_back(b->Id);
        return ids;
    }
    // Returns 0 for no target, which cannot be mistaken for a row because no row in these tables
    // has that id.
    static int TargetId(const UpgradeManager& m) {
        const auto* t = m.TargetUpgradeTableDataItem();
        return t ? t->Id : 0;
    }
};

} // namespace

TEST_F(UpgradeTest, AFreshPlayerHasTheStartingRowsUnlockedAndTheFirstLaterRowAsTarget) {
    auto& m = UpgradeManager::Instance();
    EXPECT_EQ(m.UpgradeSequence(), (std::vector<std::int32_t>{1, 11, 21, 2, 12, 22, 3}));
    EXPECT_EQ(Ids(m.StratumUpgradeTableList()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(m.HouseUpgradeTableList()), (std::vector<int>{11, 12}));
    EXPECT_EQ(Ids(m.BeautyUpgradeTableList()), (std::vector<int>{21, 22}));
    EXPECT_EQ(m.Data().UnlockDict, (std::map<std::string, std::int32_t>{{"1", 1}, {"11", 1}, {"21", 1}}));
    EXPECT_EQ(m.CurrentStratumUpgradeId(), 1);
    EXPECT_EQ(m.CurrentHouseUpgradeId(), 11);
    EXPECT_EQ(m.CurrentBeautyUpgradeId(), 21);
    EXPECT_EQ(m.GetCurrentUpgradeTableItemByType(2)->Id, 11);
    EXPECT_EQ(m.GetCurrentUpgradeTableItemByType(4), nullptr);
    // The index is zero-based within the sequence 1, 11, 21, 2, 12, 22, 3. The three starting rows
    // are unlocked, so position 3, row 2, is the target and the row before it, 21, is the previous
    // one.
    EXPECT_EQ(m.CurrentUpgradeTargetIndex(), 3);
    EXPECT_EQ(TargetId(m), 2);
    EXPECT_EQ(m.GetPreviousUpgradeTableDataItem()->Id, 21);
    EXPECT_EQ(m.CurrentBeautyNum(), 0);
    EXPECT_EQ(m.CurrentBeautyBeautyTableItem(), nullptr);
    EXPECT_FALSE(File());   // the starting rows reach storage with the next save
}

TEST_F(UpgradeTest, TheTargetWaitsOnlyOnceItsLevelHasBeenWon) {
    auto& m = UpgradeManager::Instance();
    // Row 2 belongs to level 5. While level 5 is being played it is not yet won, so the row starts
    // to wait at level 6 and goes on waiting at any later level tried here.
    for (auto [level, waiting] : std::vector<std::pair<int, bool>>{{1, false}, {5, false}, {6, true}, {40, true}}) {
        PlayingLevel(level);
        EXPECT_EQ(m.WaitingUpgradeTableDataItem() != nullptr, waiting) << "level " << level;
    }
}

TEST_F(UpgradeTest, UnlockingTheTargetMovesToTheRowWonAtTheSameLevelWhichWaitsAtOnce) {
    auto& m = UpgradeManager::Instance();
    PlayingLevel(6);
    m.UnlockUpgrade(R(2), false);
    EXPECT_EQ(m.CurrentStratumUpgradeId(), 2);
    EXPECT_EQ(TargetId(m), 12);
    EXPECT_EQ(m.WaitingUpgradeTableDataItem()->Id, 12);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(m.SpecialCount(), 0);
    // No frame has run since the unlock, so the save must already have reached both the storage
    // cache and the local file.
    EXPECT_EQ(File(), StorageHelper::Cache().at("Upgrade"));
    EXPECT_EQ(nlohmann::json::parse(*File())["UnlockDict"], nlohmann::json::parse(R"({"1":1,"11":1,"2":1,"21":1})"));
    EXPECT_TRUE(log.Contains("升官"));

    m.UnlockUpgrade(R(12), true);
    // The flag passed as true files row 12 as special too. The ordinary unlock of row 2 left this
    // count at 0.
    EXPECT_EQ(m.SpecialCount(), 1);
    EXPECT_TRUE(m.Data().SpeicalUnlockDict.contains("12"));
    EXPECT_TRUE(log.Contains("豪华买房"));
    EXPECT_EQ(m.CurrentHouseUpgradeId(), 12);
    EXPECT_EQ(TargetId(m), 22);
    EXPECT_EQ(m.GetPreviousUpgradeTableDataItem()->Id, 12);
}

TEST_F(UpgradeTest, WithEverythingUnlockedThereIsNoTargetAndThePreviousRowIsTheLast) {
    auto& m = UpgradeManager::Instance();
    // The rows are unlocked in sequence order without setting a level in play first. After row 3,
    // the last of the sequence, the target index is -1 and the lookups of a target return null.
    for (int id : {2, 12, 22, 3}) m.UnlockUpgrade(R(id), false);
    EXPECT_EQ(m.CurrentUpgradeTargetIndex(), -1);
    EXPECT_EQ(m.TargetUpgradeTableDataItem(), nullptr);
    EXPECT_EQ(m.WaitingUpgradeTableDataItem(), nullptr);
    EXPECT_EQ(m.GetPreviousUpgradeTableDataItem()->Id, 3);
    EXPECT_EQ(m.CurrentBeautyUpgradeId(), 22);
}

TEST_F(UpgradeTest, LevelsAndProgressToTheTargetCountFromThePreviousStepsLevel) {
    auto& m = UpgradeManager::Instance();
    struct Case {
        std::int64_t passed;
        std::int64_t levels;
        // Progress is the share of the way from the previous step's level to the target's: 2 of 5
        // levels give 0.4. It is held between 0 and 1, while the levels left are not limited: 9
        // passed gives 5 - 9 = -4.
        float progress;
    };
    // Target 2 (won at level 5), previous 21 (level 0).
    for (const Case& c : {Case{0, 5, 0.0f}, Case{2, 3, 0.4f}, Case{5, 0, 1.0f}, Case{9, -4, 1.0f}, Case{-3, 8, 0.0f}}) {
        EXPECT_EQ(m.LevelsToTarget(c.passed), c.levels) << c.passed;
        // Progress stays within 0 to 1, so -1 stands for a missing value and cannot match an
        // expected one.
        EXPECT_FLOAT_EQ(m.ProgressToTarget(c.passed).value_or(-1), c.progress) << c.passed;
    }
    // Target 12 is won at the level of its previous step 2: the way there is already gone.
    m.UnlockUpgrade(R(2), false);
    // Target and previous step both belong to level 5, so there is no distance to divide by.
    // Progress is then full, even though 5 - 3 = 2 levels are still reported as left.
    EXPECT_EQ(m.LevelsToTarget(3), 2);
    EXPECT_EQ(m.ProgressToTarget(3), 1.0f);
    for (int id : {12, 22, 3}) m.UnlockUpgrade(R(id), false);
    EXPECT_EQ(m.LevelsToTarget(3), std::nullopt);
    EXPECT_EQ(m.ProgressToTarget(3), std::nullopt);
}

TEST_F(UpgradeTest, ABeautyStepTakesTheStepAndTheBeautyInOneSave) {
    auto& m = UpgradeManager::Instance();
    for (int id : {2, 12}) m.UnlockUpgrade(R(id), false);
    PlayingLevel(9);   // 22, the beauty step, waits
    // A frame is run before the uploads are counted, so that one still pending from the unlocks
    // above cannot slip into the difference.
    Frames(1);
    const int uploads = cloud->UploadCount();
    ASSERT_TRUE(m.TakeBeautyStep(3, false));
    Frames(1);
    EXPECT_EQ(cloud->UploadCount(), uploads + 1);
    // A missing file becomes the JSON text null, so the optional is not dereferenced while empty.
    const nlohmann::json stored = nlohmann::json::parse(File().value_or("null"));
    EXPECT_EQ(stored["UnlockDict"]["22"], 1);
    EXPECT_EQ(stored["BeautyUnlockDict"], nlohmann::json::parse(R"({"3":1})"));
    EXPECT_EQ(stored["CurrentBeautyId"], 3);   // the first beauty met keeps company
    EXPECT_EQ(m.CurrentBeautyUpgradeId(), 22);
    EXPECT_EQ(TargetId(m), 3);
}

TEST_F(UpgradeTest, ABeautyStepIsTakenWholeOrNotAtAll) {
    auto& m = UpgradeManager::Instance();
    struct Case {
        const char* what;
        std::vector<int> unlockFirst;   // rows unlocked before, in this order
        int level;                      // the level in play
        int beautyId;
        const char* log;
    };
    // Each case goes on from the one before it.
    for (const Case& c : {Case{"nothing waits", {}, 1, 3, "TakeBeautyStep; no step waits"},
                          Case{"a rank step waits", {}, 6, 3, "TakeBeautyStep; not a beauty step; id=2"},
                          Case{"no such beauty", {2, 12}, 9, 99, "TakeBeautyStep; 空表; beautyId=99"}}) {
        for (int id : c.unlockFirst) m.UnlockUpgrade(R(id), false);
        PlayingLevel(c.level);
        // This is a copy, taken after the case's own unlocks, so the comparison shows what the
        // refused call alone did to the record.
        const UpgradeStoData before = m.Data();
        EXPECT_FALSE(m.TakeBeautyStep(c.beautyId, false)) << c.what;
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, c.log)) << c.what;
        EXPECT_EQ(m.Data().UnlockDict, before.UnlockDict) << c.what;
        EXPECT_TRUE(m.Data().BeautyUnlockDict.empty()) << c.what;
    }
    EXPECT_EQ(m.WaitingUpgradeTableDataItem()->Id, 22);   // still waiting for a beauty
}

TEST_F(UpgradeTest, TheNextRowOfATrackIsTheNextIdOfTheSameType) {
    auto& m = UpgradeManager::Instance();
    // The lookup goes by the following id and not by the order of levels won: after row 1 comes
    // row 2, although the sequence has 11 and 21 between them.
    EXPECT_EQ(m.GetNextSameTypeUpgradeTableDataItem(R(1))->Id, 2);
    EXPECT_EQ(m.GetNextSameTypeUpgradeTableDataItem(R(3)), nullptr);    // no row 4
    EXPECT_EQ(m.GetNextSameTypeUpgradeTableDataItem(R(12)), nullptr);   // no row 13
}

TEST_F(UpgradeTest, TrackNamesNormalAndSpecial) {
    auto& m = UpgradeManager::Instance();
    const std::vector<std::tuple<int, bool, std::string>> cases{
        {1, false, "升官"}, {2, false, "买房"},   {3, false, "谈心"}, {1, true, "豪华升官"},
        {2, true, "豪华买房"}, {3, true, "豪华谈心"}, {0, false, ""},     {4, true, ""}};
    for (const auto& [type, special, want] : cases) EXPECT_EQ(m.GetUpgradeTypeName(type, special), want) << type;
}

TEST_F(UpgradeTest, TheFirstBeautyUnlockedIsEquippedAndLaterOnesLeaveItSo) {
    auto& m = UpgradeManager::Instance();
    m.UnlockBeauty(4);
    EXPECT_EQ(m.CurrentBeautyBeautyId(), 4);
    EXPECT_EQ(m.CurrentBeautyBeautyTableItem()->Alias, "beauty4");
    m.UnlockBeauty(2);
    EXPECT_EQ(m.CurrentBeautyBeautyId(), 4);
    EXPECT_EQ(m.CurrentBeautyNum(), 2);
    // Unlocked beauties come first, then the locked ones, both groups by id. That is why 2 leads
    // the list although 4 was unlocked earlier and is still equipped.
    EXPECT_EQ(DisplayIds(m), (std::vector<int>{2, 4, 1, 3, 5}));
    EXPECT_EQ(m.GetBeautyTableDataItemByUnlockIndex(0)->Id, 2);
    // With five beauties the last index is 4, so 5 and -1 test both ends of the range, where null
    // is returned.
    EXPECT_EQ(m.GetBeautyTableDataItemByUnlockIndex(5), nullptr);
    EXPECT_EQ(m.GetBeautyTableDataItemByUnlockIndex(-1), nullptr);
    m.EquipBeauty(2);
    EXPECT_EQ(m.CurrentBeautyBeautyId(), 2);
    EXPECT_EQ(nlohmann::json::parse(*File())["CurrentBeautyId"], 2);
}

namespace {
// The size wanted and the number of different ids wanted are separate, because a short supply is
// filled up with repeats: two beauties left and three asked for give three entries with two
// different ids.
struct CandidateCase {
    std::string name;
    std::vector<int> unlocked;
    int count;
    std::size_t wantSize;
    std::size_t wantDistinct;
};
class CandidateTest : public UpgradeTest, public ::testing::WithParamInterface<CandidateCase> {};
} // namespace

TEST_P(CandidateTest, DrawsFromTheLockedBeautiesRepeatingOnlyWhenFewerAreLeft) {
    const CandidateCase& c = GetParam();
    auto& m = UpgradeManager::Instance();
    for (int id : c.unlocked) m.UnlockBeauty(id);
    // The draw is random, so it is repeated to make a stray locked or missing id more likely to
    // show up.
    for (int round = 0; round < 20; ++round) {
        std::vector<std::int32_t>* ids = m.GetBeautyCandidateIdList(c.count);
        EXPECT_EQ(ids->size(), c.wantSize);
        const std::set<int> distinct(ids->begin(), ids->end());
        EXPECT_EQ(distinct.size(), c.wantDistinct);
        for (int id : *ids) EXPECT_FALSE(m.IsBeautyUnlock(std::to_string(id))) << id;
        // The list is borrowed from the pool and must be given back by the caller, also when it is
        // empty.
        ListPool<std::int32_t>::Release(ids);
    }
    // Five is the number of beauties the fixture puts in the table.
    EXPECT_EQ(m.IsBeautyCandidateLeft(), c.unlocked.size() < 5);
}

INSTANTIATE_TEST_SUITE_P(Draws, CandidateTest,
                         ::testing::Values(CandidateCase{"FiveLeft", {}, 3, 3, 3},
                                           CandidateCase{"ThreeLeft", {1, 2}, 3, 3, 3},
                                           CandidateCase{"TwoLeft", {1, 2, 3}, 3, 3, 2},
                                           CandidateCase{"OneLeft", {1, 2, 3, 4}, 3, 3, 1},
                                           CandidateCase{"NoneLeft", {1, 2, 3, 4, 5}, 3, 0, 0},
                                           CandidateCase{"NoneAsked", {}, 0, 0, 0}),
                         [](const auto& test) { return test.param.name; });

TEST_F(UpgradeTest, TheCandidateDrawIsTheSameForTheSameSeed) {
    auto& m = UpgradeManager::Instance();
    auto draw = [&] {
        // The seed is set again before each draw; otherwise the second draw would continue the
        // random sequence of the first.
        Engine::Random::Seed(7);
        std::vector<std::int32_t>* ids = m.GetBeautyCandidateIdList(3);
        // The ids are copied before the release, because the pool may hand the same list out again
        // for the next draw.
        std::vector<std::int32_t> copy = *ids;
        ListPool<std::int32_t>::Release(ids);
        return copy;
    };
    EXPECT_EQ(draw(), draw());
}

namespace {
// Adds the host's side of the award. The listener is installed after the base fixture has been
// constructed and before the test body, so a reply sent by name finds its receiver.
class BoxAwardTest : public UpgradeTest {
protected:
    KoSdkMgr* listener = KoSdkMgr::Install();
    // Sends the reply as an engine message, the way the host would, and runs a frame so that its
    // effects are there when the test looks.
    void Reply(const std::string& json) {
        Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnOpenLevelupRp", json);
        Frames(1);
    }
};
} // namespace

TEST_F(BoxAwardTest, AClosedRedPacketLeavesTheAwardAndACompletedOneMarksItAndCallsBack) {
    auto& m = UpgradeManager::Instance();
    m.UnlockBeauty(3);
    // Starts the count after the unlock, so that an event raised by it is not taken for one of the
    // award.
    events.count = 0;
    int called = 0;
    m.RequesetBeautyBoxAward(3, [&] { ++called; });
    Reply(R"({"type":10005,"msg":2})");
    EXPECT_FALSE(m.IsBeautyAwardReceived(3));
    // In the record 1 means unlocked and 2 means unlocked with the award received. A closed packet
    // leaves the 1, so the award can be asked for again.
    EXPECT_EQ(m.Data().BeautyUnlockDict.at("3"), 1);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(events.count, 0);

    m.RequesetBeautyBoxAward(3, [&] { ++called; });
    Reply(R"({"type":10005,"msg":1})");
    EXPECT_TRUE(m.IsBeautyAwardReceived(3));
    // Two requests were made, yet one call is counted: the callback of the closed request is not
    // run by the later completion.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(nlohmann::json::parse(*File())["BeautyUnlockDict"]["3"], 2);
}

TEST_F(BoxAwardTest, AnAwardForAnUnknownOrLockedBeautyIsRefusedWithALogLine) {
    auto& m = UpgradeManager::Instance();
    int called = 0;
    m.RequesetBeautyBoxAward(77, [&] { ++called; });
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "RequesetBeautyBoxAward; 空表; beautyId=77"));
    m.RequesetBeautyBoxAward(2, [&] { ++called; });
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "RequesetBeautyBoxAward; locked; beautyId=2"));
    // A refused request must leave nothing pending. Even a completing reply afterwards runs no
    // callback and does not unlock beauty 2.
    Reply(R"({"type":10005,"msg":1})");
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(m.IsBeautyUnlock(std::string("2")));
}

TEST_F(BoxAwardTest, AnAwardReceivedIsNeverClaimedAgain) {
    auto& m = UpgradeManager::Instance();
    m.UnlockBeauty(3);
    int called = 0;
    m.RequesetBeautyBoxAward(3, [&] { ++called; });
    Reply(R"({"type":10005,"msg":1})");
    ASSERT_TRUE(m.IsBeautyAwardReceived(3));
    events.count = 0;
    // The first request has written its own lines, so the log is emptied before the check that no
    // second one reaches the host.
    log.Clear();

    m.RequesetBeautyBoxAward(3, [&] { ++called; });
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "RequesetBeautyBoxAward; received; beautyId=3"));
    EXPECT_FALSE(log.Contains("type=10005"));   // no second red packet asked of the host
    Reply(R"({"type":10005,"msg":1})");
    EXPECT_EQ(called, 1);
    EXPECT_EQ(events.count, 0);
    // Unlocking her again does not give the award back either.
    m.UnlockBeauty(3);
    EXPECT_TRUE(m.IsBeautyAwardReceived(3));
}

TEST_F(BoxAwardTest, ACompletionForABeautyNoLongerUnlockedChangesNothing) {
    auto& m = UpgradeManager::Instance();
    m.UnlockBeauty(3);
    int called = 0;
    m.RequesetBeautyBoxAward(3, [&] { ++called; });
    // The record is replaced between request and reply. Completion therefore has to look at the
    // record again and cannot rely on the check made when the award was requested.
    m.SetData(UpgradeStoData{});   // a cloud copy without her arrived meanwhile
    Reply(R"({"type":10005,"msg":1})");
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(m.IsBeautyUnlock(std::string("3")));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "CompleteBeautyBoxAward; locked or received; beautyId=3"));
}

TEST_F(UpgradeTest, AnIdWithoutABeautyRowIsNeverUnlocked) {
    auto& m = UpgradeManager::Instance();
    // The table lookup comes before any change, so a refused id leaves no entry, equips nobody,
    // raises no event and writes no file.
    for (int id : {0, 77, -1}) {
        m.UnlockBeauty(id);
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "UnlockBeauty; 空表; beautyId=" + std::to_string(id)));
    }
    EXPECT_TRUE(m.Data().BeautyUnlockDict.empty());
    EXPECT_EQ(m.CurrentBeautyBeautyId(), 0);
    EXPECT_EQ(events.count, 0);
    EXPECT_FALSE(File());
}

TEST_F(UpgradeTest, ARecordNamingBeautiesTheTableLacksIsReportedAndIgnoredButKept) {
    // Just "2" names a beauty in the table. "03" has the value of an existing id but is not
    // written as the game writes it, so beauty 3 stays locked.
    Store(R"({"UnlockDict":{},"SpeicalUnlockDict":{},"BeautyUnlockDict":{"99":1,"2":2,"x":1,"03":1},"CurrentBeautyId":99})");
    auto& m = UpgradeManager::Instance();
    for (const char* key : {"beautyId=99; ignored", "beautyId=x; ignored", "beautyId=03; ignored", "CurrentBeautyId=99; ignored"})
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, std::string("LoadData; 空表; ") + key)) << key;
    EXPECT_EQ(m.CurrentBeautyNum(), 1);
    EXPECT_EQ(m.CurrentBeautyBeautyTableItem(), nullptr);
    EXPECT_EQ(DisplayIds(m), (std::vector<int>{2, 1, 3, 4, 5}));
    for (int round = 0; round < 20; ++round) {
        std::vector<std::int32_t>* ids = m.GetBeautyCandidateIdList(5);
        // Five are asked for and four are left, so a draw holds each of the four and one repeat.
        // Beauty 3 is among them despite the "03" entry.
        EXPECT_EQ(std::set<int>(ids->begin(), ids->end()), (std::set<int>{1, 3, 4, 5}));
        ListPool<std::int32_t>::Release(ids);
    }
    m.UnlockBeauty(1);
    m.UnlockBeauty(3);
    m.UnlockBeauty(4);
    // By now the dictionary has seven entries for five beauties. Comparing its size with the table
    // would wrongly report that nobody is left.
    EXPECT_TRUE(m.IsBeautyCandidateLeft());   // beauty 5 is still to be met, whatever "99" was
    const auto stored = nlohmann::json::parse(*File());
    EXPECT_EQ(stored["BeautyUnlockDict"]["99"], 1);   // kept for a table that knows her
    // The unlocks above did not equip anyone, because the stored id 99 still counts as a choice
    // although it has no row.
    EXPECT_EQ(stored["CurrentBeautyId"], 99);
}

TEST_F(UpgradeTest, ACloudRecordTakenOverRecomputesTheStepsAndBeautiesSavesAndAnnounces) {
    auto& m = UpgradeManager::Instance();
    ASSERT_EQ(TargetId(m), 2);
    const std::string cloudRecord =
        R"({"UnlockDict":{"1":1,"11":1,"21":1,"2":1,"12":1},"SpeicalUnlockDict":{},"BeautyUnlockDict":{"3":1},"CurrentBeautyId":3})";
    // The manager already exists with its fresh state, so everything derived from the record has
    // to be rebuilt: with 2 and 12 unlocked the target moves from 2 to 22.
    StorageHelper::UpdateServerStorageData(nlohmann::ordered_json{{"Upgrade", cloudRecord}}.dump());
    EXPECT_EQ(TargetId(m), 22);
    EXPECT_EQ(m.CurrentStratumUpgradeId(), 2);
    EXPECT_EQ(m.CurrentHouseUpgradeId(), 12);
    EXPECT_EQ(DisplayIds(m), (std::vector<int>{3, 1, 2, 4, 5}));
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(nlohmann::json::parse(*File()), nlohmann::json::parse(cloudRecord));
}

TEST_F(UpgradeTest, ACloudRecordWithFewerStepsTakesTheCurrentRowsBack) {
    auto& m = UpgradeManager::Instance();
    m.UnlockUpgrade(R(2), false);
    m.UnlockBeauty(1);
    ASSERT_EQ(DisplayIds(m).front(), 1);
    // This record leaves out two fields and is still accepted. It replaces the local one instead
    // of being merged with it, so row 2 and beauty 1 are locked again.
    StorageHelper::UpdateServerStorageData(
        nlohmann::ordered_json{{"Upgrade", R"({"UnlockDict":{},"BeautyUnlockDict":{}})"}}.dump());
    EXPECT_EQ(m.CurrentStratumUpgradeId(), 1);   // the starting rows are unlocked again
    EXPECT_EQ(TargetId(m), 2);
    EXPECT_EQ(DisplayIds(m), (std::vector<int>{1, 2, 3, 4, 5}));
    // Unlike on a fresh start, the starting rows are written to the file here, as part of taking
    // the cloud record over.
    EXPECT_EQ(nlohmann::json::parse(*File())["UnlockDict"], nlohmann::json::parse(R"({"1":1,"11":1,"21":1})"));
}

TEST_F(UpgradeTest, AnotherPlayerWithoutARecordStartsFromTheFirstSteps) {
    auto& m = UpgradeManager::Instance();
    m.UnlockUpgrade(R(2), false);
    m.UnlockBeauty(1);
    // File() reads user1's folder whoever is playing, so this copy can be compared after the
    // change to p2.
    const std::string firstPlayers = *File();
    UserManager::SetUserID(std::string("p2"));
    EXPECT_EQ(m.CurrentStratumUpgradeId(), 1);
    EXPECT_EQ(TargetId(m), 2);
    EXPECT_EQ(DisplayIds(m), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(*File(), firstPlayers);   // the first player's record stays his
}

TEST_F(UpgradeTest, AStoredRecordIsRestoredAndABadOneGivesAFreshStart) {
    Store(R"({"UnlockDict":{"1":1,"11":1,"21":1,"2":1},"SpeicalUnlockDict":{"2":1},"BeautyUnlockDict":{"5":2},"CurrentBeautyId":5})");
    auto& m = UpgradeManager::Instance();
    EXPECT_EQ(TargetId(m), 12);
    EXPECT_EQ(m.SpecialCount(), 1);
    // Beauty 5 was stored with the value 2, which marks the award as received as well as the
    // beauty as unlocked.
    EXPECT_TRUE(m.IsBeautyAwardReceived(5));
    EXPECT_EQ(m.CurrentBeautyBeautyId(), 5);

    // The storage helper is reset along with the manager, so the cloud has to be set again, and
    // the bad record must be stored before the next Instance() call loads it.
    UpgradeManager::ResetForTest();
    StorageHelper::ResetForTest();
    StorageHelper::SetCloudStorage(cloud);
    // The 7 is not a value UnlockDict may hold, so the record is dropped and the target is row 2
    // again.
    Store(R"({"UnlockDict":{"1":7},"BeautyUnlockDict":{}})");
    auto& fresh = UpgradeManager::Instance();
    EXPECT_EQ(TargetId(fresh), 2);
    EXPECT_TRUE(log.Contains("UnlockDict"));
}

TEST_F(UpgradeTest, ARowOfNoTrackIsLoggedAndLeftOutOfTheSequence) {
    // Replaces the fixture's rows before the manager is first asked for. Had row 5 been kept, its
    // level 2 would place it between rows 1 and 2 and make it the target.
    TableManager::CacheTable<UpgradeTableDataItem>({Row(1, 1, 0, 0), Row(5, 9, 0, 2), Row(2, 1, 1, 3)});
    auto& m = UpgradeManager::Instance();
    EXPECT_EQ(m.UpgradeSequence(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "UpgradeType=9"));
    EXPECT_EQ(TargetId(m), 2);
}
