/*
 * Follows PowerManager through loading, spending, recovery and the takeover of a cloud record. A
 * record holds the count and the moment the current period began; whole periods since then are
 * credited, and below the limit a countdown runs for the rest. Credit is given at load, when the
 * countdown expires and when a cloud record arrives, and the tests check that the same time is not
 * paid twice. They set the parameters and store a record before the first Instance() call, then
 * move the test clock and run frames.
 */
#include "game/PowerManager.h"

#include "data/GlobalParamManager.h"
#include "engine/WallClock.h"
#include "foundation/EventManager.h"
#include "foundation/RecordStore.h"
#include "foundation/TimerManager.h"
#include "host/UserManager.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/StorageRecordStore.h"
#include "support/QuillfenTest.h"

#include <nlohmann/json.hpp>

#include <string>

using namespace Quillfen;
using Engine::Ticks;
using Engine::TicksPerSecond;

namespace {

// Counts PowerEvent announcements, so a test can tell a silent load from a change, and one
// announcement from several.
struct EventCounter {
    int count = 0;
    void On(const EventBase&) { ++count; }
};

// A plain case to start from: one step per 60 seconds up to 5. Tests name just the fields that
// differ, in the order declared here, as designated initialisers require.
struct Params {
    int defaultNum = 5, recoveryTime = 60, recoveryNum = 1, limit = 5, cost = 1;
};

class PowerTest : public Test::QuillfenTest {
protected:
    EventCounter events;

    PowerTest() {
        RecordStore::Install(std::make_shared<StorageRecordStore>());
        TimerManager::Init();
        EventManager::Subscribe<PowerEvent>(EventHandler::Of(&events, &EventCounter::On));
    }
    // The subscription points at the events member, so it has to end before the fixture is gone;
    // otherwise a later announcement would call into a dead object.
    ~PowerTest() override { EventManager::UnSubscribe<PowerEvent>(EventHandler::Of(&events, &EventCounter::On)); }

    static void SetParams(const Params& p) {
        auto& g = GlobalParamManager::Instance();
        g.SetPowerDefaultNum(p.defaultNum);
        g.SetPowerRecoveryTime(p.recoveryTime);
        g.SetPowerRecoveryNum(p.recoveryNum);
        g.SetPowerRecoveryLimit(p.limit);
        g.SetPowerConsumeNumStage(p.cost);
    }
    // The same text the manager saves, so files can be compared as strings; the order of the two
    // keys matters.
    static std::string Record(int num, Ticks last) {
        return "{\"Num\":" + std::to_string(num) + ",\"LastRecoveryTicks\":" + std::to_string(last) + "}";
    }
    static void StoreLocally(const std::string& text) { StorageManager::SaveInLocalFile("user1", "Power", text); }
    static std::optional<std::string> LocalFile() { return StorageManager::LoadFromLocalFile("user1", "Power"); }
    // The order counts: parameters and the stored record must be in place before Instance() makes
    // the manager, which reads them as it loads. A manager that already exists would come back
    // with its old count, so a second Make in one test needs ResetForTest first.
    PowerManager& Make(const Params& p, std::optional<std::string> stored = std::nullopt) {
        SetParams(p);
        if (stored) StoreLocally(*stored);
        return PowerManager::Instance();
    }
    Ticks Now() const { return clock->NowTicks(); }
    // Takes fractions of a second; what is smaller than a tick is cut off.
    static Ticks Sec(double s) { return static_cast<Ticks>(s * TicksPerSecond); }
};

} // namespace

TEST_F(PowerTest, ANewPlayerGetsTheDefaultNowAndACountdownOnlyBelowTheLimit) {
    auto& below = Make({.defaultNum = 3, .limit = 5});
    EXPECT_EQ(below.Data().Num, 3);
    EXPECT_EQ(below.Data().LastRecoveryTicks, Now());
    EXPECT_TRUE(below.IsRecovering());
    // The countdown is the first timer of the test, so its id is 1.
    EXPECT_EQ(below.RecoveryTimerId(), 1);
    EXPECT_FALSE(LocalFile());   // a new record is not saved by loading it
    EXPECT_TRUE(log.Contains("[ZZ]ZZ[PowerManager]: LoadData"));
    EXPECT_TRUE(log.Contains("[ZZ]ZZ[PowerManager]: True"));
    EXPECT_TRUE(log.Contains("[ZZ]ZZ[PowerManager]: Set Data Quillfen.PowerStoData"));
    EXPECT_TRUE(log.Contains("TryStartRecoveryCooldown 开始倒计时, id=1"));

    PowerManager::ResetForTest();
    auto& at = Make({.defaultNum = 5, .limit = 5});
    EXPECT_EQ(at.Data().Num, 5);
    EXPECT_FALSE(at.IsRecovering());
}

namespace {
// Times are given in recovery periods before now, so that cases with different parameters read
// alike. A start half a period ago means that half of the running period is already over.
struct OfflineCase {
    std::string name;
    Params params;
    int num;
    double periodsAgo;        // negative: the record lies in the future
    int wantNum;
    bool wantRecovering;
    double wantLastPeriodsAgo;   // where LastRecoveryTicks ends, in periods before now
    bool wantSaved;
};
class OfflineCreditTest : public PowerTest, public ::testing::WithParamInterface<OfflineCase> {};
} // namespace

TEST_P(OfflineCreditTest, CreditsWholePeriodsSinceTheLastRecoveryAtLoad) {
    const OfflineCase& c = GetParam();
    const Ticks period = Sec(c.params.recoveryTime);
    // A negative periodsAgo is subtracted too, which puts the start after now, as when the device
    // clock was set back.
    const Ticks last = Now() - static_cast<Ticks>(c.periodsAgo * static_cast<double>(period));
    auto& m = Make(c.params, Record(c.num, last));
    EXPECT_EQ(m.Data().Num, c.wantNum);
    EXPECT_EQ(m.IsRecovering(), c.wantRecovering);
    // The start moves on by whole periods and not simply to now, so the part of a period already
    // waited is not lost.
    EXPECT_EQ(m.Data().LastRecoveryTicks, Now() - static_cast<Ticks>(c.wantLastPeriodsAgo * static_cast<double>(period)));
    // Written when the start has moved, even if the count has not: at the limit after 2.25 periods
    // the count stays 5, but the start moves on by two. When nothing moved, the file must still
    // hold the stored text.
    if (c.wantSaved)
        EXPECT_EQ(LocalFile(), Record(c.wantNum, m.Data().LastRecoveryTicks));
    else
        EXPECT_EQ(LocalFile(), Record(c.num, last));
    EXPECT_GE(m.LeftCooldownSec(), 0);   // never a countdown below zero, whatever the record said
    if (c.wantRecovering) {
        // What is left of the period under way runs on; a clock behind the start runs a full one.
        const double left = c.wantLastPeriodsAgo > 0 ? 1 - c.wantLastPeriodsAgo : 1;
        EXPECT_EQ(m.LeftCooldownSec(), static_cast<std::int64_t>(left * c.params.recoveryTime));
    }
    EXPECT_EQ(events.count, 0);          // the load announces nothing
}

// Steps stop once the count has reached the limit, so the last one may pass it, as in 4 + 2 = 6
// with a limit of 5. The start moves on over the unused periods too. With periods of 60 seconds a
// year of 365 days is 525600 of them.
INSTANTIATE_TEST_SUITE_P(
    Records, OfflineCreditTest,
    ::testing::Values(
        // limit 5, count 1, +1 a period, closed 3.5 periods: 4, and the half period left runs on
        OfflineCase{"ThreeAndAHalfPeriods", {.limit = 5}, 1, 3.5, 4, true, 0.5, true},
        // limit 5, count 4, +2, closed 10 periods: one step to 6, no countdown, period start kept
        OfflineCase{"OneStepPastTheLimit", {.recoveryNum = 2, .limit = 5}, 4, 10, 6, false, 0, true},
        OfflineCase{"LessThanAPeriodCreditsNothingAndTheRestRunsOn", {.limit = 5}, 2, 0.5, 2, true, 0.5, false},
        OfflineCase{"ExactlyOnABoundaryAFullPeriodRunsFromNow", {.limit = 5}, 1, 2, 3, true, 0, true},
        OfflineCase{"TheLimitReachedWithinThePeriodsEndsTheCountdown", {.limit = 5}, 1, 10.5, 5, false, 0.5, true},
        // 3 a period from 9 up to 30: seven steps of a thousand periods, whatever their number
        OfflineCase{"ManyPeriodsStopAtTheLimit", {.recoveryNum = 3, .limit = 30}, 9, 1000.25, 30, false, 0.25, true},
        OfflineCase{"AtTheLimitNothingIsAdded", {.limit = 5}, 5, 2.25, 5, false, 0.25, true},
        OfflineCase{"ACountAboveTheLimitIsTakenAsItIs", {.limit = 5}, 50, 3.5, 50, false, 0.5, true},
        // the clock went back (or the record lies ahead): nothing credited, the start stays
        OfflineCase{"AClockBehindTheStartAtTheLimitKeepsTheStart", {.limit = 5}, 5, -2.5, 5, false, -2.5, false},
        OfflineCase{"AClockBehindTheStartBelowTheLimitKeepsTheStart", {.limit = 5}, 1, -2.5, 1, true, -2.5, false},
        OfflineCase{"AClockAYearBehindTheStartKeepsTheStart", {.limit = 5}, 1, -525600, 1, true, -525600, false},
        OfflineCase{"FutureTimeWithinAPeriodAtTheLimit", {.limit = 5}, 5, -0.5, 5, false, -0.5, false}),
    [](const auto& test) { return test.param.name; });

TEST_F(PowerTest, ARecordInTheFutureStillShowsACountdownWithinRange) {
    // A start a year ahead must not show up as a year to wait: the time left still reads as about
    // one period.
    auto& m = Make({.limit = 5}, Record(7, Now() + Sec(3600 * 24 * 365)));
    EXPECT_EQ(m.Data().Num, 7);
    EXPECT_GE(m.LeftCooldownSec(), 0);
    EXPECT_LE(m.LeftCooldownSec(), 120);
    EXPECT_EQ(m.LeftCooldownTimeText().substr(0, 2), "01");
}

TEST_F(PowerTest, AnUnreadableRecordGivesANewPlayerWithoutACrash) {
    // Text where a number belongs makes the whole record unusable, so the player gets the default
    // 4 and a period that starts now.
    auto& m = Make({.defaultNum = 4, .limit = 5}, std::string("{\"Num\":\"three\",\"LastRecoveryTicks\":0}"));
    EXPECT_EQ(m.Data().Num, 4);
    EXPECT_EQ(m.Data().LastRecoveryTicks, Now());
    EXPECT_TRUE(m.IsRecovering());
}

TEST_F(PowerTest, ANegativeCountReadsAsNoneRatherThanAsANewPlayersPower) {
    // -3 is a number, just out of range, so it is raised to 0 and the record still counts as read.
    // Taking it for unreadable would hand out the default 4.
    auto& m = Make({.defaultNum = 4, .limit = 5}, Record(-3, Now()));
    EXPECT_EQ(m.Data().Num, 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "key \"Num\"")) << log.Dump();
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "does not fit")) << log.Dump();
}

namespace {
struct ChangeCase {
    std::string name;
    int num;
    int delta;   // positive: IncreaseNum, negative: DecreaseNum
    int want;
};
class ClampTest : public PowerTest, public ::testing::WithParamInterface<ChangeCase> {};
} // namespace

// Adding and taking away obey the same rules: the count is held in range, announced once, and
// written alike to the file and to the cache.
TEST_P(ClampTest, KeepsTheCountWithinZeroTo9999AnnouncesAndSaves) {
    const ChangeCase& c = GetParam();
    auto& m = Make({.limit = 5}, Record(c.num, Now()));
    if (c.delta >= 0)
        m.IncreaseNum(c.delta);
    else
        m.DecreaseNum(-c.delta);
    EXPECT_EQ(m.Data().Num, c.want);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(LocalFile(), Record(c.want, m.Data().LastRecoveryTicks));
    EXPECT_EQ(StorageHelper::Cache().at("Power"), *LocalFile());
    // 4 + 6 = 10 still counts down, as the countdown began below 5; 7 - 3 = 4 starts one by
    // falling below.
    EXPECT_EQ(m.IsRecovering(), c.num < 5 || c.want < 5);   // raising the count does not stop a countdown
}

// The huge case adds 2,000,000,000 to itself. 4,000,000,000 is more than a 32-bit int holds, so
// the sum must not be made in one before 9999 is applied as the upper end.
INSTANTIATE_TEST_SUITE_P(Changes, ClampTest,
                         ::testing::Values(ChangeCase{"IncreasePast9999", 100, 20000, 9999},
                                           ChangeCase{"DecreaseBelowZero", 3, -10, 0},
                                           ChangeCase{"IncreaseAHugeStoredCount", 2'000'000'000, 2'000'000'000, 9999},
                                           ChangeCase{"DecreaseToBelowTheLimit", 7, -3, 4},
                                           ChangeCase{"IncreaseByAVideo", 4, 6, 10}),
                         [](const auto& test) { return test.param.name; });

TEST_F(PowerTest, HasEnterGameNumComparesWithTheCostReadAtEachUse) {
    auto& m = Make({.limit = 5, .cost = 2}, Record(2, Now()));
    EXPECT_TRUE(m.HasEnterGameNum());   // a count equal to the cost may start a level
    EXPECT_TRUE(m.HasNum(2));
    EXPECT_FALSE(m.HasNum(3));
    // Changed after the manager was made; the very next question uses the new cost, 3 against a
    // count of 2.
    GlobalParamManager::Instance().SetPowerConsumeNumStage(3);
    EXPECT_FALSE(m.HasEnterGameNum());
    // The check belongs to HasEnterGameNum. This call takes the cost regardless, and 2 - 3 stops
    // at 0.
    m.DecreaseEnterGameNum();
    EXPECT_EQ(m.Data().Num, 0);
}

TEST_F(PowerTest, ThePaidLevelStartsTheCountdownWhenTheCountFallsBelowTheLimit) {
    auto& m = Make({.limit = 5, .cost = 1}, Record(5, Now() - Sec(30)));
    ASSERT_FALSE(m.IsRecovering());
    clock->AdvanceSeconds(10);
    m.DecreaseEnterGameNum();
    EXPECT_EQ(m.Data().Num, 4);
    EXPECT_TRUE(m.IsRecovering());
    // The period starts with the spending and not at the stored start, by now 40 seconds back.
    // Keeping that one would leave 20 seconds instead of 60 and pay for time spent at the limit.
    EXPECT_EQ(m.Data().LastRecoveryTicks, Now());
    EXPECT_EQ(m.LeftCooldownSec(), 60);
}

TEST_F(PowerTest, TheRealClockCountdownAddsOnePeriodShowsATipAndRunsAgain) {
    const Ticks start = Now();
    auto& m = Make({.recoveryNum = 1, .limit = 5}, Record(3, start));
    Frames(1);
    // One second short of the period: nothing may be added yet.
    clock->AdvanceSeconds(59);
    Frames(1, 0);
    EXPECT_EQ(m.Data().Num, 3);
    clock->AdvanceSeconds(1);
    Frames(1, 0);
    EXPECT_EQ(m.Data().Num, 4);
    EXPECT_EQ(events.count, 1);
    EXPECT_TRUE(log.Contains("自动回复"));
    EXPECT_TRUE(m.IsRecovering());
    // The next period begins where this one ended, not a frame later at the expiry.
    EXPECT_EQ(m.Data().LastRecoveryTicks, start + Sec(60));
    EXPECT_EQ(LocalFile(), Record(4, start + Sec(60)));
}

TEST_F(PowerTest, FivePeriodsInTheBackgroundAreAllCreditedAndTheRestRunsOn) {
    const Ticks start = Now();
    auto& m = Make({.limit = 10}, Record(1, start));
    Frames(1, 0);
    // 320 seconds are five periods of 60 and 20 over. The count goes from 1 to 6, the start moves
    // on by 300 seconds and 60 - 20 = 40 are left.
    clock->AdvanceSeconds(5 * 60 + 20);
    // More than one frame is run, and the later ones must not credit the same periods again.
    Frames(3, 0);
    EXPECT_EQ(m.Data().Num, 6);
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(m.Data().LastRecoveryTicks, start + Sec(300));
    EXPECT_EQ(m.LeftCooldownSec(), 40);
}

TEST_F(PowerTest, ARestartInsideACountdownKeepsItsDueTime) {
    const Ticks start = Now() - Sec(50);   // quit 50 s into a 60 s period
    auto& m = Make({.recoveryNum = 3, .limit = 30}, Record(9, start));
    EXPECT_EQ(m.LeftCooldownSec(), 10);
    // The text gives the time left and what the period will add, here 3.
    EXPECT_EQ(m.LeftCooldownTimeText(), "00:10后<#c0401A>+3</color>");
    EXPECT_TRUE(log.Contains("CheckAndStartRecoveryCooldown periods=0 +0, 00:10后<#c0401A>+3</color>"));
    // 50 + 9.9 = 59.9 seconds since the stored start, so the period is not over yet.
    clock->AdvanceSeconds(9.9);
    Frames(1, 0);
    EXPECT_EQ(m.Data().Num, 9);
    // The last tenth completes the 60 seconds, 50 of which passed before the restart, and 9 + 3 =
    // 12.
    clock->AdvanceSeconds(0.1);
    Frames(1, 0);
    EXPECT_EQ(m.Data().Num, 12);
    EXPECT_EQ(LocalFile(), Record(12, start + Sec(60)));
    EXPECT_EQ(m.LeftCooldownSec(), 60);
}

TEST_F(PowerTest, AClockSetBackNeverPaysTheSameTimeTwice) {
    // Saved at the right time, then started with the clock a year back.
    const Ticks saved = Now() + Sec(365.0 * 86400);
    auto& m = Make({.recoveryNum = 3, .limit = 30}, Record(9, saved));
    EXPECT_EQ(m.Data().Num, 9);
    EXPECT_EQ(m.LeftCooldownSec(), 60);   // recovery goes on meanwhile, a period from now
    // A period played on that clock is paid once: the stored start moves on by it, never back.
    clock->AdvanceSeconds(60);
    Frames(1, 0);
    EXPECT_EQ(m.Data().Num, 12);
    EXPECT_EQ(LocalFile(), Record(12, saved + Sec(60)));
    // Spending at the limit there starts a countdown from now and still keeps the start.
    m.IncreaseNum(18);
    // 12 + 18 = 30 reached the limit, and 30 - 3 = 27 falls below it again.
    m.DecreaseNum(3);
    // A start that lies ahead of the clock is kept. Setting it to now would move it back a year,
    // and that year would be paid for once the clock is right.
    EXPECT_EQ(m.Data().LastRecoveryTicks, saved + Sec(60));
    EXPECT_EQ(m.LeftCooldownSec(), 60);

    // The clock put right during the run: periods count from the stored start, not a year back.
    clock->SetTicks(saved + Sec(90));
    Frames(1, 0);
    // The stored start is saved + 60 seconds, so 30 have passed and no whole period: still 27,
    // with 30 seconds to go.
    EXPECT_EQ(m.Data().Num, 27);
    EXPECT_EQ(m.LeftCooldownSec(), 30);
    clock->AdvanceSeconds(30);
    Frames(1, 0);
    EXPECT_EQ(m.Data().Num, 30);
    EXPECT_EQ(m.Data().LastRecoveryTicks, saved + Sec(120));

    // The next start on the right time credits only the periods since then.
    m.DecreaseNum(9);
    // With the start no longer ahead of the clock, falling below the limit begins a period now.
    EXPECT_EQ(m.Data().LastRecoveryTicks, Now());
    const Ticks spent = Now();
    PowerManager::ResetForTest();
    // 150 seconds hold two whole periods of 60. The count was left at 30 - 9 = 21, and 21 + 2 * 3
    // = 27.
    clock->SetTicks(spent + Sec(150));
    EXPECT_EQ(PowerManager::Instance().Data().Num, 27);
}

TEST_F(PowerTest, ACountdownExpiringAtTheLimitStillAddsAndEndsAboveIt) {
    auto& m = Make({.recoveryNum = 1, .limit = 5}, Record(3, Now()));
    Frames(1, 0);
    m.IncreaseNum(2);   // a video reaches the limit; the countdown runs on
    EXPECT_TRUE(m.IsRecovering());
    clock->AdvanceSeconds(60);
    Frames(1, 0);
    // 5 + 1 = 6: the expiry pays for the period that was running, limit or not. At 6 no new
    // countdown starts.
    EXPECT_EQ(m.Data().Num, 6);
    EXPECT_FALSE(m.IsRecovering());
}

namespace {
struct TextCase {
    std::string name;
    double secondsSinceStart;
    int recoveryTime;
    int recoveryNum;
    std::string want;
};
class CountdownTextTest : public PowerTest, public ::testing::WithParamInterface<TextCase> {};
} // namespace

TEST_P(CountdownTextTest, ShowsMinutesAndSecondsLeftNeverBelowZero) {
    const TextCase& c = GetParam();
    auto& m = Make({.recoveryTime = c.recoveryTime, .recoveryNum = c.recoveryNum, .limit = 5}, Record(1, Now()));
    // No frame is run after the clock moves, so the text is read from the countdown as it stands,
    // even past its end: 90 seconds into a period of 60 gives 00:00.
    clock->AdvanceSeconds(c.secondsSinceStart);
    EXPECT_EQ(m.LeftCooldownTimeText(), c.want);
}

// 300 - 175 = 125 seconds is 02:05. Minutes are not folded into hours, so 7200 seconds show as
// 120:00.
INSTANTIATE_TEST_SUITE_P(Texts, CountdownTextTest,
                         ::testing::Values(TextCase{"TwoMinutesFive", 175, 300, 1, "02:05后<#c0401A>+1</color>"},
                                           TextCase{"Full", 0, 60, 1, "01:00后<#c0401A>+1</color>"},
                                           TextCase{"Over", 90, 60, 1, "00:00后<#c0401A>+1</color>"},
                                           TextCase{"LongMinutes", 0, 7200, 1, "120:00后<#c0401A>+1</color>"},
                                           TextCase{"WhatAPeriodGives", 10, 180, 3, "02:50后<#c0401A>+3</color>"}),
                         [](const auto& test) { return test.param.name; });

TEST_F(PowerTest, ACloudRecordBelowTheLimitTakenOverAtTheLimitGetsItsCreditAndCountdown) {
    auto& m = Make({.limit = 5}, Record(5, Now()));
    ASSERT_FALSE(m.IsRecovering());
    // 90 seconds with periods of 60 give one step, 2 + 1 = 3, and the start moves on to 30 seconds
    // ago.
    const std::string cloudRecord = Record(2, Now() - Sec(90));
    StorageHelper::UpdateServerStorageData(nlohmann::ordered_json{{"Power", cloudRecord}}.dump());
    EXPECT_EQ(m.Data().Num, 3);   // one whole period since the cloud's period began
    EXPECT_TRUE(m.IsRecovering());
    EXPECT_EQ(m.LeftCooldownSec(), 30);   // and the rest of the second one runs on
    // The takeover and its credit make one announcement, not two.
    EXPECT_EQ(events.count, 1);
    EXPECT_EQ(LocalFile(), Record(3, Now() - Sec(30)));
}

TEST_F(PowerTest, ACloudRecordReplacesARunningCountdownWhichThenNeverFires) {
    auto& m = Make({.limit = 5}, Record(1, Now()));
    Frames(1, 0);
    ASSERT_TRUE(m.IsRecovering());
    // Remembered so that the check below looks for this very timer, whatever id the manager holds
    // after the takeover.
    const int oldId = m.RecoveryTimerId();
    clock->AdvanceSeconds(30);
    StorageHelper::UpdateServerStorageData(nlohmann::ordered_json{{"Power", Record(5, Now())}}.dump());
    EXPECT_EQ(m.Data().Num, 5);
    EXPECT_FALSE(m.IsRecovering());
    Frames(1, 0);
    EXPECT_FALSE(TimerManager::ContainsTimeout(oldId));
    // Long enough for two periods, had a countdown still been alive.
    clock->AdvanceSeconds(120);
    Frames(1, 0);
    EXPECT_EQ(m.Data().Num, 5);
}

TEST_F(PowerTest, ACloudCopyWithoutPowerKeepsTheRecord) {
    auto& m = Make({.limit = 5}, Record(3, Now()));
    // An envelope without Power is not read as a player without a record, who would get the
    // default 5.
    StorageHelper::UpdateServerStorageData("{\"Setting\":\"{}\"}");
    EXPECT_EQ(m.Data().Num, 3);
    // The record only this device has stays in the cache beside the cloud's, for the next upload.
    EXPECT_EQ(StorageHelper::GetCacheData<PowerStoData>("Power")->Num, 3);
}

TEST_F(PowerTest, AnotherPlayerWithoutARecordStartsFromTheDefault) {
    auto& m = Make({.defaultNum = 4, .limit = 5}, Record(1, Now()));
    UserManager::SetUserID(std::string("p2"));
    EXPECT_EQ(m.Data().Num, 4);
    EXPECT_EQ(events.count, 1);
    // Saved as part of the switch, unlike the default record of a first load, which stays unsaved.
    EXPECT_EQ(StorageManager::LoadFromLocalFile("p2", "Power"), Record(4, Now()));
    EXPECT_EQ(LocalFile(), Record(1, Now()));   // the first player's record stays his
}

namespace {
class BadRecoveryTest : public PowerTest, public ::testing::WithParamInterface<Params> {};
} // namespace

TEST_P(BadRecoveryTest, ARecoveryTimeOrAmountBelowOneIsLoggedAndNothingRecoversNorHangs) {
    auto& m = Make(GetParam(), Record(1, 0));   // a period start in year 1: billions of periods ago
    EXPECT_EQ(m.Data().Num, 1);
    EXPECT_FALSE(m.IsRecovering());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "power_recovery_time=" + std::to_string(GetParam().recoveryTime)));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "both must be at least 1; power does not recover"));
    // Falling further below the limit does not start a countdown either.
    m.DecreaseNum(1);
    EXPECT_FALSE(m.IsRecovering());
}

// A time of 0 cannot divide the elapsed time into periods, and a step of 0 or -2 would never bring
// the count up to 5.
INSTANTIATE_TEST_SUITE_P(Params, BadRecoveryTest,
                         ::testing::Values(Params{.recoveryTime = 0, .limit = 5}, Params{.recoveryNum = 0, .limit = 5},
                                           Params{.recoveryNum = -2, .limit = 5}));

TEST_F(PowerTest, AYearOneRecordIsCreditedUpToTheLimitAtOnce) {
    // A start at tick 0 gives far more one-second periods than the five steps that are used.
    auto& m = Make({.recoveryTime = 1, .recoveryNum = 2, .limit = 9}, Record(0, 0));
    EXPECT_EQ(m.Data().Num, 10);   // five steps of 2 from 0: the last one passes the limit
    EXPECT_FALSE(m.IsRecovering());
    EXPECT_LE(m.Data().LastRecoveryTicks, Now());
    // The unused periods are passed over as well: the start ends less than one period before now,
    // so they cannot be paid out after a later spending.
    EXPECT_GT(m.Data().LastRecoveryTicks, Now() - Sec(1));
}
