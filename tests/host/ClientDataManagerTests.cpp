/*
 * Drives the counter record of ClientDataManager under a clock the tests set, and checks the
 * getters, the local file and the number of change events. Most tests follow one path: set the
 * clock, write a stored record for user1, take the instance, then read or change counts. The
 * record is stored before the instance is taken, so that the counts come from it. The calendar day
 * in the record's stamp decides whether the sky and receive counts survive, while the mission
 * count carries on across days.
 */
#include "host/ClientDataManager.h"
#include "engine/WallClock.h"
#include "foundation/EventManager.h"
#include "host/UserManager.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "support/QuillfenTest.h"

#include <functional>
#include <string>

using namespace Quillfen;
using Engine::TicksFromDateTime;

namespace {

struct EventCounter {
    int count = 0;
    void On(const EventBase&) { ++count; }
};

class ClientDataManagerTest : public Test::QuillfenTest {
protected:
    // The subscription holds this member's address, so the destructor has to remove the same
    // object and method pair before the member goes away.
    EventCounter events;

    ClientDataManagerTest() {
        EventManager::Subscribe<ClientDataManager::RedDataChangeEvent>(EventHandler::Of(&events, &EventCounter::On));
    }
    ~ClientDataManagerTest() override {
        EventManager::UnSubscribe<ClientDataManager::RedDataChangeEvent>(EventHandler::Of(&events, &EventCounter::On));
    }

    // Builds the record exactly as it is saved: fixed key order, no spaces. Tests compare whole
    // strings, so a new or reordered field in the saved record must be repeated here and in Today.
    static std::string Record(int mission, int receive, int sky, Engine::Ticks stamp) {
        return "{\"MissionRpNum\":" + std::to_string(mission) + ",\"ReceiveRpNum\":" + std::to_string(receive) +
               ",\"SkyRpNum\":" + std::to_string(sky) + ",\"LastUpdateTicks\":" + std::to_string(stamp) + "}";
    }
    static void StoreLocally(const std::string& text) { StorageManager::SaveInLocalFile("user1", "RedSto", text); }
    // Empty when user1 has no file. The user id is fixed, so after a switch to another player this
    // still reads the first player's record.
    static std::optional<std::string> LocalFile() { return StorageManager::LoadFromLocalFile("user1", "RedSto"); }
    // A new start of the game on this device: the memory goes, the local files stay.
    static ClientDataManager& Restart() {
        // Both resets are needed, because StorageHelper keeps its own cached copy of the record
        // beside the manager's.
        ClientDataManager::ResetForTest();
        StorageHelper::ResetForTest();
        return ClientDataManager::Instance();
    }
    // Moves the clock without running a frame, so a new day goes unnoticed until the next read,
    // change or call of Frames.
    void SetClock(int year, int month, int day, int hour, int minute, int second = 0) {
        clock->SetTicks(TicksFromDateTime({year, month, day, hour, minute, second}));
    }
};

} // namespace

// With no stored record the remaining counts show the full daily limits, 20 for sky and 10 for
// receive. Reading alone must neither create the file nor raise an event.
TEST_F(ClientDataManagerTest, AFirstStartMakesAFreshRecordStampedNowWithoutSavingIt) {
    auto& m = ClientDataManager::Instance();
    EXPECT_EQ(m.StoKey(), "RedSto");
    EXPECT_EQ(m.MissionRpNum(), 0);
    EXPECT_EQ(m.LeftSkyRpNum(), 20);
    EXPECT_EQ(m.LeftReceiveRpNum(), 10);
    EXPECT_EQ(m.Data().LastUpdateTicks, clock->NowTicks());
    EXPECT_FALSE(LocalFile());
    EXPECT_EQ(events.count, 0);
}

namespace {
// The three numbers are the counts expected after the change, in the order mission, receive, sky.
// The name becomes part of the test's name, so it must be unique and alphanumeric.
struct ChangeCase {
    std::string name;
    std::string stored;
    std::function<void(ClientDataManager&)> change;
    int mission, receive, sky;
};
class CounterChangeTest : public ClientDataManagerTest, public ::testing::WithParamInterface<ChangeCase> {};
// One fixed stamp serves both the stored and the expected record. These cases set no clock of
// their own: if the fixture's starting clock stood on a later day, the daily counts would be
// cleared before the comparison.
std::string Today(int mission, int receive, int sky) {
    return "{\"MissionRpNum\":" + std::to_string(mission) + ",\"ReceiveRpNum\":" + std::to_string(receive) +
           ",\"SkyRpNum\":" + std::to_string(sky) + ",\"LastUpdateTicks\":" +
           std::to_string(TicksFromDateTime({2026, 12, 23, 9, 0, 0})) + "}";
}
} // namespace

TEST_P(CounterChangeTest, SavesTheWholeRecordAndAnnouncesEveryChangeEvenAtABound) {
    const ChangeCase& c = GetParam();
    StoreLocally(c.stored);
    auto& m = ClientDataManager::Instance();
    c.change(m);
    EXPECT_EQ(m.MissionRpNum(), c.mission);
    EXPECT_EQ(m.ReceiveRpNum(), c.receive);
    EXPECT_EQ(m.SkyRpNum(), c.sky);
    // A change that leaves the number as it was still counts: raising the mission count at 99
    // keeps 99, yet saves once and announces once.
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(LocalFile(), Today(c.mission, c.receive, c.sky));
    EXPECT_EQ(StorageHelper::Cache().at("RedSto"), Today(c.mission, c.receive, c.sky));
}

// The mission count stays within 0 and 99. The daily counts are not held at their limits, so a sky
// count of 20 goes on to 21.
INSTANTIATE_TEST_SUITE_P(
    Changes, CounterChangeTest,
    ::testing::Values(ChangeCase{"IncMission", Today(5, 0, 0), [](auto& m) { m.IncMissionRpNum(); }, 6, 0, 0},
                      ChangeCase{"IncMissionAt99", Today(99, 1, 2), [](auto& m) { m.IncMissionRpNum(); }, 99, 1, 2},
                      ChangeCase{"DecMission", Today(5, 0, 0), [](auto& m) { m.DecMissionRpNum(); }, 4, 0, 0},
                      ChangeCase{"DecMissionAt0", Today(0, 3, 4), [](auto& m) { m.DecMissionRpNum(); }, 0, 3, 4},
                      ChangeCase{"IncSkyPastTheLimit", Today(0, 0, 20), [](auto& m) { m.IncSkyRpNum(); }, 0, 0, 21},
                      ChangeCase{"IncReceive", Today(0, 9, 0), [](auto& m) { m.IncReceiveRpNum(); }, 0, 10, 0}),
    [](const auto& test) { return test.param.name; });

// What is left is the limit minus the count with no floor: 20 - 20 = 0 for sky, 10 - 12 = -2 for
// receive. Callers must therefore treat negative values as used up too.
TEST_F(ClientDataManagerTest, TheRemainingCountsGoToZeroAndBelow) {
    StoreLocally(Today(0, 12, 20));
    auto& m = ClientDataManager::Instance();
    EXPECT_EQ(m.LeftSkyRpNum(), 0);
    EXPECT_EQ(m.LeftReceiveRpNum(), -2);
}

namespace {
struct DayCase {
    std::string name;
    Engine::LocalDateTime stamp;
    bool cleared;
};
class DayCheckTest : public ClientDataManagerTest, public ::testing::WithParamInterface<DayCase> {};
} // namespace

// Calendar days are compared, not elapsed time. With the clock five seconds past midnight, a stamp
// only six seconds old clears the counts, while one from midnight itself keeps them. The same date
// a year earlier clears them as well, so the year takes part.
TEST_P(DayCheckTest, ClearsTheDailyCountsOfAnEarlierDayOnlyAndMovesTheStampInMemory) {
    const DayCase& c = GetParam();
    SetClock(2026, 12, 23, 0, 0, 5);
    const std::string stored = Record(7, 4, 9, TicksFromDateTime(c.stamp));
    StoreLocally(stored);
    auto& m = ClientDataManager::Instance();
    EXPECT_EQ(m.MissionRpNum(), 7);
    EXPECT_EQ(m.ReceiveRpNum(), c.cleared ? 0 : 4);
    EXPECT_EQ(m.SkyRpNum(), c.cleared ? 0 : 9);
    EXPECT_EQ(m.Data().LastUpdateTicks, c.cleared ? clock->NowTicks() : TicksFromDateTime(c.stamp));
    EXPECT_EQ(LocalFile(), stored);   // nothing saved by the check itself
    // Clearing a stale record at the start is silent, unlike a day's turn during a run, which
    // saves and announces.
    EXPECT_EQ(events.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Days, DayCheckTest,
                         ::testing::Values(DayCase{"OneSecondBeforeMidnight", {2026, 12, 22, 23, 59, 59}, true},
                                           DayCase{"LastYear", {2025, 12, 23, 12, 0, 0}, true},
                                           DayCase{"AtMidnight", {2026, 12, 23, 0, 0, 0}, false},
                                           DayCase{"EarlierToday", {2026, 12, 23, 0, 0, 4}, false}),
                         [](const auto& test) { return test.param.name; });

TEST_F(ClientDataManagerTest, DailyLimitsHoldAcrossRestartsOfTheSameDay) {
    SetClock(2026, 12, 22, 21, 0);
    ClientDataManager::Instance().IncSkyRpNum();
    ClientDataManager::Instance().IncSkyRpNum();
    SetClock(2026, 12, 22, 23, 0);
    EXPECT_EQ(Restart().SkyRpNum(), 2);

    SetClock(2026, 12, 23, 8, 0);   // the next morning: a new day's allowance
    auto& morning = Restart();
    EXPECT_EQ(morning.SkyRpNum(), 0);
    // The check at the start moves the stamp in memory only. This change is what writes the 23rd
    // to the file; without it the evening restart would find the 22nd again.
    morning.IncSkyRpNum();

    SetClock(2026, 12, 23, 20, 0);   // later the same day the morning's claim still counts
    EXPECT_EQ(Restart().SkyRpNum(), 1);
}

TEST_F(ClientDataManagerTest, ARunThatCrossesMidnightCountsTheNewDayFromZero) {
    SetClock(2026, 12, 22, 23, 59);
    auto& m = ClientDataManager::Instance();
    m.IncMissionRpNum();
    m.IncSkyRpNum();
    m.IncReceiveRpNum();
    SetClock(2026, 12, 23, 0, 1);
    // The change clears the old day before it counts: sky goes from 1 to 0 and then to 1, receive
    // from 1 to 0, and mission keeps its 1.
    m.IncSkyRpNum();
    EXPECT_EQ(m.SkyRpNum(), 1);
    EXPECT_EQ(m.ReceiveRpNum(), 0);
    EXPECT_EQ(m.MissionRpNum(), 1);
    EXPECT_EQ(LocalFile(), Record(1, 0, 1, clock->NowTicks()));
}

// The first look at a count on the new day clears it, saves and announces it; so does the first
// frame of the new day when nothing looks.
TEST_F(ClientDataManagerTest, TheDaysTurnClearsTheDailyCountsOnceWhetherAReadOrTheFrameSeesItFirst) {
    for (const bool read : {true, false}) {
        SetClock(2026, 12, 22, 23, 59, 59);
        StoreLocally(Record(3, 10, 20, clock->NowTicks()));
        auto& m = Restart();
        // The counter runs on through both passes of the loop, so each pass measures from its own
        // starting value.
        const int before = events.count;
        EXPECT_EQ(m.LeftSkyRpNum(), 0);
        EXPECT_EQ(m.LeftReceiveRpNum(), 0);
        SetClock(2026, 12, 23, 0, 0, 0);
        const Engine::Ticks midnight = clock->NowTicks();
        if (read) {
            EXPECT_EQ(m.LeftSkyRpNum(), 20);
        } else {
            Frames(1, 0);
        }
        EXPECT_EQ(events.count, before + 1) << read;
        // The saved stamp is the new midnight. That is what keeps the later frames from clearing
        // and announcing again.
        EXPECT_EQ(LocalFile(), Record(3, 0, 0, midnight)) << read;
        EXPECT_EQ(m.LeftReceiveRpNum(), 10);
        Frames(3, 0);
        EXPECT_EQ(events.count, before + 1) << "once a day: " << read;
    }
}

// A stamp ahead of the clock is not an earlier day, so nothing is cleared on the 22nd. The stamp
// must not be pulled back either: stamped with the 22nd, the record would lose its 5 and 2 once
// the clock returned to the 23rd.
TEST_F(ClientDataManagerTest, AClockSetBackADayAndForwardAgainClearsNothing) {
    SetClock(2026, 12, 23, 9, 0);
    StoreLocally(Record(0, 2, 5, clock->NowTicks()));
    auto& m = ClientDataManager::Instance();
    SetClock(2026, 12, 22, 9, 0);
    EXPECT_EQ(m.SkyRpNum(), 5);
    SetClock(2026, 12, 23, 9, 30);
    EXPECT_EQ(m.SkyRpNum(), 5);
    EXPECT_EQ(m.ReceiveRpNum(), 2);
    EXPECT_EQ(events.count, 0);
}

TEST_F(ClientDataManagerTest, ACloudRecordReplacesTheCountsAndIsSavedAtOnceWithoutADayCheck) {
    auto& m = ClientDataManager::Instance();
    m.IncMissionRpNum();
    const std::string cloud = Record(3, 8, 15, TicksFromDateTime({2026, 12, 1, 12, 0, 0}));
    // The envelope maps each storage key to its record as a JSON string, not as a nested object,
    // so the record's text reaches the file unchanged.
    nlohmann::ordered_json envelope = {{"RedSto", cloud}};
    StorageHelper::UpdateServerStorageData(envelope.dump());
    EXPECT_EQ(m.MissionRpNum(), 3);
    EXPECT_EQ(m.ReceiveRpNum(), 8);
    // The stamp is from 1 December, yet 8 and 15 stay: taking over a cloud record does not compare
    // its day with the clock.
    EXPECT_EQ(m.SkyRpNum(), 15);
    EXPECT_EQ(LocalFile(), cloud);
    EXPECT_EQ(events.count, 1);   // the earlier change only
}

TEST_F(ClientDataManagerTest, ACloudCopyWithoutTheRecordKeepsTheCurrentOne) {
    auto& m = ClientDataManager::Instance();
    m.IncMissionRpNum();
    StorageHelper::UpdateServerStorageData(R"({"Power":"{}"})");
    EXPECT_EQ(m.MissionRpNum(), 1);
}

TEST_F(ClientDataManagerTest, AnotherPlayerWithoutCountersStartsAfreshAndTheFirstKeepsHis) {
    auto& m = ClientDataManager::Instance();
    m.IncMissionRpNum();
    m.IncSkyRpNum();
    const std::optional<std::string> firstPlayers = LocalFile();
    // The reference taken earlier stays in use across the switch and now shows the new player's
    // counts. His fresh record is saved at once, unlike the one of a first start.
    UserManager::SetUserID(std::string("p2"));
    EXPECT_EQ(m.MissionRpNum(), 0);
    EXPECT_EQ(m.SkyRpNum(), 0);
    EXPECT_TRUE(StorageManager::LoadFromLocalFile("p2", "RedSto"));
    EXPECT_EQ(LocalFile(), firstPlayers);
}

TEST_F(ClientDataManagerTest, AnUnreadableRecordIsSetAsideAndAFreshOneStarts) {
    // Valid JSON with text where a number belongs: the wrong type alone makes the record
    // unreadable.
    StoreLocally(R"({"MissionRpNum":"many"})");
    auto& m = ClientDataManager::Instance();
    EXPECT_EQ(m.MissionRpNum(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "RedSto"));
}

TEST_F(ClientDataManagerTest, MissingKeysKeepTheirDefaultsAndAMissingStampCountsAsAnEarlierDay) {
    // The stored sky count of 3 is read but then cleared for want of a stamp, while the mission
    // count of 4 stays. The unknown key is ignored.
    StoreLocally(R"({"MissionRpNum":4,"SkyRpNum":3,"Unknown":true})");
    auto& m = ClientDataManager::Instance();
    EXPECT_EQ(m.MissionRpNum(), 4);
    EXPECT_EQ(m.SkyRpNum(), 0);
    EXPECT_EQ(m.Data().LastUpdateTicks, clock->NowTicks());
}
