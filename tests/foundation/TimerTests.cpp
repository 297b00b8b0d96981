/*
 * Drives the timers frame by frame against a settable clock and a fake record store. Timeouts and
 * intervals are tried on the game clock, which adds up scaled frame time, and on the real clock,
 * which compares due times with the wall clock. New timers wait for the next pass before they
 * count as live, so many tests run a frame first. The later tests follow the play-time record
 * through its frames, saves, restarts, downloads and shutdown.
 */
#include "engine/Engine.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "foundation/ArgumentError.h"
#include "foundation/InvalidOperationError.h"
#include "foundation/RecordStore.h"
#include "foundation/TimerManager.h"
#include "support/QuillfenTest.h"
#include "foundation/FakeRecordStore.h"

using namespace Quillfen;
using Engine::TicksPerSecond;

namespace {

class Timers : public Quillfen::Test::QuillfenTest {
protected:
    Timers() {
        // The store has to be installed before Init, which throws without one. As a member with an
        // initialiser it already exists when this body runs.
        RecordStore::Install(store);
        TimerManager::Init();
    }

    // Steps frames until fired reaches want (or max frames); returns the frames stepped.
    int FramesUntil(const int& fired, int want, float dt, int max = 100) {
        // The count starts at 1, so the result is the number of the frame in which the target was
        // reached, or -1 if it never was.
        for (int i = 1; i <= max; ++i) {
            Frames(1, dt);
            if (fired >= want) return i;
        }
        return -1;
    }

    std::shared_ptr<Quillfen::Test::FakeRecordStore> store = std::make_shared<Quillfen::Test::FakeRecordStore>();
};

} // namespace

// The first interval gets id 1 although timeouts 1 and 2 exist, so an id means something only
// together with its kind of timer.
TEST_F(Timers, TimeoutsAndIntervalsCountTheirIdsSeparatelyFromOne) {
    EXPECT_EQ(TimerManager::AddTimeout({}, 1), 1);
    EXPECT_EQ(TimerManager::AddTimeout({}, 1), 2);
    EXPECT_EQ(TimerManager::AddInterval({}, 1), 1);
}

TEST_F(Timers, AGameClockTimeoutFiresInTheFrameItsTimeIsReached) {
    int fired = 0;
    TimerManager::AddTimeout([&] { ++fired; }, 2.0f);
    EXPECT_EQ(FramesUntil(fired, 1, 0.5f), 4);   // 0.5 + 0.5 + 0.5 + 0.5 reaches 2.0: equality counts
    Frames(10, 0.5f);
    EXPECT_EQ(fired, 1);
}

// The pass that makes a timeout live also counts its own frame: 0.5 + 0.5 reaches 1.0 in the
// second frame. Had the early wait of 100 taken hold, it would still be listed at the end.
TEST_F(Timers, ATimeoutIsLiveFromTheNextPassUntilThePassInWhichItFires) {
    const int id = TimerManager::AddTimeout({}, 1.0f);
    EXPECT_FALSE(TimerManager::ContainsTimeout(id));
    TimerManager::WaitTimeout(id, 100);   // not live yet: does nothing
    Frames(1, 0.5f);
    EXPECT_TRUE(TimerManager::ContainsTimeout(id));
    Frames(1, 0.5f);
    EXPECT_FALSE(TimerManager::ContainsTimeout(id));
}

TEST_F(Timers, ARemovedTimeoutStaysListedUntilTheNextPassAndNeverFires) {
    int fired = 0;
    const int id = TimerManager::AddTimeout([&] { ++fired; }, 0.1f);
    Frames(1, 0.05f);
    // Removal only takes effect in the next pass. That pass brings the time well beyond 0.1, so it
    // also shows that removal wins over being due.
    TimerManager::RemoveTimeout(id);
    EXPECT_TRUE(TimerManager::ContainsTimeout(id));
    Frames(1, 0.5f);
    EXPECT_FALSE(TimerManager::ContainsTimeout(id));
    Frames(5, 0.5f);
    EXPECT_EQ(fired, 0);
}

TEST_F(Timers, ATimeoutRemovedByAnEarlierCallbackOfThePassDoesNotFire) {
    int secondFired = 0;
    int second = 0;
    // The callback reads second by reference, because that id is not known until the next line.
    // Both are due in the same frame, and the one added first runs first.
    TimerManager::AddTimeout([&] { TimerManager::RemoveTimeout(second); }, 1.0f);
    second = TimerManager::AddTimeout([&] { ++secondFired; }, 1.0f);
    Frames(5, 0.5f);
    EXPECT_EQ(secondFired, 0);
}

TEST_F(Timers, TimersAddedByACallbackStartAtTheNextPass) {
    std::vector<int> order;
    TimerManager::AddTimeout([&] {
        order.push_back(1);
        // A delay of 0 is due at once, yet it waits for the next pass, so a callback that keeps
        // adding such timers cannot hold up a frame.
        TimerManager::AddTimeout([&] { order.push_back(2); }, 0);
    }, 0);
    Frames(1);
    EXPECT_EQ(order, std::vector<int>{1});
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Timers, ARealClockTimeoutDueWhileAwayFiresOnceAtTheFirstFrameBack) {
    int fired = 0;
    TimerManager::AddTimeout([&] { ++fired; }, 60.0f, TimerTickType::RealTime);
    Frames(1);
    // Moving the clock alone runs no pass, so the timeout, long overdue, fires only with the next
    // frame.
    clock->AdvanceSeconds(3600);   // the game was in the background: no frames
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    Frames(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(Timers, GameClockTimersStandStillWhileTheTimeScaleIsZeroButRealClockOnesGoOn) {
    int game = 0, real = 0;
    TimerManager::AddTimeout([&] { ++game; }, 1.0f);
    TimerManager::AddTimeout([&] { ++real; }, 1.0f, TimerTickType::RealTime);
    // A scale of 0 makes the game time of each frame 0, while the frames still move the wall clock
    // that the real timer reads.
    Engine::Engine::Instance().SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Engine::Engine::Instance().SetTimeScale(1);
    Frames(61);
    EXPECT_EQ(game, 1);
}

TEST_F(Timers, SkipAndWaitMoveATimeoutOnBothClocks) {
    int game = 0, real = 0;
    const int g = TimerManager::AddTimeout([&] { ++game; }, 10.0f);
    const int r = TimerManager::AddTimeout([&] { ++real; }, 10.0f, TimerTickType::RealTime);
    Frames(1, 0.5f);
    // Half a second has passed, so skipping 9 gives 9.5 of 10, and the next half-second frame
    // makes it due.
    TimerManager::SkipTimeout(g, 9);
    TimerManager::SkipTimeout(r, 9);
    Frames(1, 0.5f);   // 10.0 reached on both
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);

    const int g2 = TimerManager::AddTimeout([&] { ++game; }, 1.0f);
    const int r2 = TimerManager::AddTimeout([&] { ++real; }, 1.0f, TimerTickType::RealTime);
    Frames(1, 0.5f);
    // The wait moves the end from 1.0 to 3.0 seconds. Five half-second frames give 2.5, and the
    // sixth reaches it.
    TimerManager::WaitTimeout(g2, 2);
    TimerManager::WaitTimeout(r2, 2);
    Frames(4, 0.5f);   // 2.5 of 3.0 seconds
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
    Frames(1, 0.5f);
    EXPECT_EQ(game, 2);
    EXPECT_EQ(real, 2);
}

TEST_F(Timers, ARealClockIntervalCatchesUpEveryMissedPeriodAndKeepsItsPhase) {
    int calls = 0;
    const int id = TimerManager::AddInterval([&] { ++calls; }, 10.0f, TimerTickType::RealTime);
    const Engine::Ticks created = clock->NowTicks();
    // A frame of no length makes the interval live without moving the clock.
    Frames(1, 0);
    clock->AdvanceSeconds(45);   // the first call was due at 10 s: 35 s late
    Frames(1, 0);
    // Calls were due at 10, 20, 30 and 40 seconds, which makes 4 by second 45. The next stays at
    // 50, counted from creation and not from the late frame.
    EXPECT_EQ(calls, 4);
    const auto* interval = TimerManager::TimerExe().GetInterval(id);
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->NextTicks, created + 50 * TicksPerSecond);   // 5 seconds from now
    EXPECT_EQ(interval->LastTicks, created + 40 * TicksPerSecond);
}

// A frame of 2.5 holds two whole periods of 1.0. The 0.5 left over counts towards the third call.
TEST_F(Timers, AGameClockIntervalCallsOncePerPeriodOfALongFrameAndKeepsTheRest) {
    int calls = 0;
    const int id = TimerManager::AddInterval([&] { ++calls; }, 1.0f);
    Frames(1, 2.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(TimerManager::TimerExe().GetInterval(id)->Elapsed(), 0.5f);
}

// Paused at 4 s and resumed at 204 s, the interval has its due time moved from 10 to 210, which
// the last 6 seconds reach. Had the second pause moved the pause point to 104, only 100 s would be
// left out, and the call would already have come at 204.
TEST_F(Timers, APausedRealClockIntervalDoesNotCountThePausedTime) {
    int calls = 0;
    const int id = TimerManager::AddInterval([&] { ++calls; }, 10.0f, TimerTickType::RealTime);
    Frames(1, 0);
    clock->AdvanceSeconds(4);
    TimerManager::PauseInterval(id);
    clock->AdvanceSeconds(100);
    TimerManager::PauseInterval(id);   // a second pause keeps the first pause point
    clock->AdvanceSeconds(100);
    TimerManager::ResumeInterval(id);
    TimerManager::ResumeInterval(id);  // resuming a running interval changes nothing
    Frames(1, 0);
    EXPECT_EQ(calls, 0);
    clock->AdvanceSeconds(6);
    Frames(1, 0);
    EXPECT_EQ(calls, 1);
}

// Half a second before the pause and half after it make up the period of 1.0; the ten frames
// between add nothing.
TEST_F(Timers, APausedGameClockIntervalStopsCountingUntilResumed) {
    int calls = 0;
    const int id = TimerManager::AddInterval([&] { ++calls; }, 1.0f);
    Frames(1, 0.5f);
    TimerManager::PauseInterval(id);
    Frames(10, 0.5f);
    EXPECT_EQ(calls, 0);
    TimerManager::ResumeInterval(id);
    Frames(1, 0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Timers, AnIntervalOfNoTimeIsRefused) {
    // With no positive period, catching up would have no step to move the next call forward by, so
    // the error comes when the interval is added.
    EXPECT_THROW(TimerManager::AddInterval({}, 0), ArgumentError);
    EXPECT_THROW(TimerManager::AddInterval({}, -1), ArgumentError);
}

TEST_F(Timers, AFailingCallbackIsLoggedAndTheOtherTimersOfThePassStillRun) {
    int after = 0;
    TimerManager::AddTimeout([] { throw std::runtime_error("boom"); }, 0);
    TimerManager::AddTimeout([&] { ++after; }, 0);
    TimerManager::AddInterval([&] { ++after; }, 0.25f);
    Frames(1, 0.5f);
    // The second timeout adds 1 and the interval, with two periods of 0.25 in a frame of 0.5, adds
    // 2. The failure stops neither.
    EXPECT_EQ(after, 3);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "boom")) << log.Dump();
}

TEST_F(Timers, TheFirstFrameCountsADayAndAFrameAfterMidnightCountsTheNext) {
    Frames(1, 0.5f);
    auto data = TimerManager::StorageData();
    EXPECT_EQ(data.TotalDays, 1);
    EXPECT_EQ(data.LastDay, 357);   // 23 December 2026
    // Ten million ticks make a second, so a frame of 0.5 adds 5,000,000.
    EXPECT_EQ(data.TotalTicks, 5'000'000);
    EXPECT_EQ(data.TodayTotalTicks, 5'000'000);
    EXPECT_EQ(data.LastTicks, clock->NowTicks());

    // The jump of the clock itself is not play time: the total afterwards is three frames of 0.5
    // s, or 15,000,000. The frame that lands on midnight belongs wholly to the new day, whose
    // count restarts with it.
    clock->SetTicks(Engine::TicksFromDateTime({2026, 12, 23, 23, 59, 59}));
    Frames(2, 0.5f);   // 23:59:59.5, then 00:00:00.0 of the 24th
    data = TimerManager::StorageData();
    EXPECT_EQ(data.TotalDays, 2);
    EXPECT_EQ(data.LastDay, 358);
    EXPECT_EQ(data.TodayTotalTicks, 5'000'000);
    EXPECT_EQ(data.TotalTicks, 15'000'000);
}

// The eleventh frame brings 5.5 seconds and the save. Counting then starts again from zero and not
// from the half second over, so the next save takes another eleven frames.
TEST_F(Timers, TheRecordIsSavedOnceMoreThanFiveSecondsOfPlayHavePassed) {
    Frames(10, 0.5f);   // exactly 5 seconds: not yet
    EXPECT_EQ(store->saves, 0);
    Frames(1, 0.5f);
    EXPECT_EQ(store->saves, 1);
    EXPECT_EQ(store->records.at("TimerStorageData")["TotalTicks"], 55'000'000);
    Frames(10, 0.5f);
    EXPECT_EQ(store->saves, 1);
    Frames(1, 0.5f);
    EXPECT_EQ(store->saves, 2);
}

TEST_F(Timers, EveryStartCountsALoginAndAddsTheTimeAwaySinceTheLastSavedFrame) {
    EXPECT_EQ(TimerManager::StorageData().LoginCount, 1);
    EXPECT_EQ(TimerManager::StorageData().OfflineTicks, 0);
    Frames(11, 0.5f);   // saved with LastTicks at this frame
    const Engine::Ticks lastFrame = clock->NowTicks();

    // The resets drop the run's state while the store keeps its records, so the second Init reads
    // back what frame 11 saved.
    Engine::Engine::ResetForTest();   // the next run of the game, an hour later
    TimerManager::ResetForTest();
    TimerExecuter::ResetForTest();
    clock->SetTicks(lastFrame + 3600 * TicksPerSecond);
    TimerManager::Init();
    EXPECT_EQ(TimerManager::StorageData().LoginCount, 2);
    EXPECT_EQ(TimerManager::StorageData().OfflineTicks, 3600 * TicksPerSecond);
    EXPECT_EQ(TimerManager::StorageData().TotalTicks, 55'000'000);
}

TEST_F(Timers, AWallClockSetBackSinceTheLastRunAddsNoTimeAway) {
    // The saved frame lies an hour ahead of the clock. The negative gap must not reduce the time
    // away, so 7 stays 7, while the login still counts from 4 to 5.
    store->records["TimerStorageData"] = {{"LastTicks", clock->NowTicks() + 3600 * TicksPerSecond},
                                          {"OfflineTicks", 7}, {"LoginCount", 4}};
    TimerManager::TimerExe().LoadData();
    EXPECT_EQ(TimerManager::StorageData().OfflineTicks, 7);
    EXPECT_EQ(TimerManager::StorageData().LoginCount, 5);
}

TEST_F(Timers, ACloudDownloadReplacesTheRecordAndSavesItWithoutCountingALogin) {
    store->Download("TimerStorageData", {{"LoginCount", 9}, {"OfflineTicks", 42}, {"TotalDays", 3}});
    EXPECT_EQ(TimerManager::StorageData().LoginCount, 9);
    EXPECT_EQ(TimerManager::StorageData().OfflineTicks, 42);
    EXPECT_EQ(store->saves, 1);
    // Emptied so that the record from the first download cannot be found again when the second
    // brings only another key.
    store->records.clear();
    store->Download("Setting", {{"x", 1}});   // a cloud copy without this record: nothing changes
    EXPECT_EQ(store->saves, 1);
    EXPECT_EQ(TimerManager::StorageData().LoginCount, 9);
}

TEST_F(Timers, TheEndOfTheRunSavesTheRecordAsItIsEvenBeforeFiveSeconds) {
    Frames(3, 0.5f);
    EXPECT_EQ(store->saves, 0);
    Engine::Engine::Instance().Shutdown();
    EXPECT_EQ(store->saves, 1);
    const auto& saved = store->records.at("TimerStorageData");
    EXPECT_EQ(saved["LoginCount"], 1);
    // Three frames of 0.5 s, short of the timed save, so the single save comes from the shutdown.
    EXPECT_EQ(saved["TotalTicks"], 15'000'000);
    EXPECT_EQ(saved["LastTicks"], clock->NowTicks());
}

TEST_F(Timers, AnExecuterThatNeverReadItsRecordWritesNothingAtTheEnd) {
    // The fixture has already run Init, so its executer has to go before one can be made that
    // never loaded.
    Engine::Engine::ResetForTest();
    TimerManager::ResetForTest();
    TimerExecuter::ResetForTest();
    store->records["TimerStorageData"] = {{"LoginCount", 4}};
    TimerExecuter::Instance();   // made, but LoadData never ran: its zeros must not replace the record
    Engine::Engine::Instance().Shutdown();
    EXPECT_EQ(store->saves, 0);
    EXPECT_EQ(store->records.at("TimerStorageData")["LoginCount"], 4);
}

TEST_F(Timers, TheExecuterSurvivesSceneLoadsAndUnsubscribesWhenDestroyed) {
    auto& exe = TimerManager::TimerExe();
    EXPECT_TRUE(exe.Object().SurvivesSceneLoad());
    EXPECT_EQ(exe.Object().Name(), "TimerExecuter");
    EXPECT_EQ(store->Listeners(), 1u);
    // The executer goes with its object, and exe must not be used from here on. A listener left
    // behind would let a later download call into a destroyed object.
    Engine::SceneObject::Destroy(&exe.Object());
    Frames(1);
    EXPECT_EQ(store->Listeners(), 0u);
}

TEST(TimerStorageDataJson, WritesEveryKeyInOrderRefusesAWrongTypeWholeAndDefaultsANumberOutOfRange) {
    // Seven different numbers make any two swapped keys visible in the text.
    TimerStorageData d{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(nlohmann::ordered_json(d).dump(),
              R"({"TotalTicks":1,"LastTicks":2,"TodayTotalTicks":3,"OfflineTicks":4,"TotalDays":5,"LastDay":6,"LoginCount":7})");
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"LoginCount":3,"Extra":true})").get<TimerStorageData>().LoginCount, 3);
    EXPECT_THROW(nlohmann::ordered_json::parse(R"({"LoginCount":3,"TotalDays":"many"})").get<TimerStorageData>(), RecordError);
    // In turn: a day too large for 32 bits, a negative tick count, and a day past 366, the longest
    // year. Only the bad number falls back to 0, and the LoginCount beside it is kept.
    for (const char* bad : {R"({"LoginCount":3,"LastDay":99999999999})", R"({"LoginCount":3,"LastTicks":-5})",
                            R"({"LoginCount":3,"LastDay":367})"}) {
        const TimerStorageData read = nlohmann::ordered_json::parse(bad).get<TimerStorageData>();
        EXPECT_EQ(read.LoginCount, 3) << bad;
        EXPECT_EQ(read.LastDay, 0) << bad;
        EXPECT_EQ(read.LastTicks, 0) << bad;
    }
}

TEST(TimerManagerWiring, UseBeforeInitOrWithoutAStoreIsRefusedNamingTheFix) {
    // No fixture is used, as Timers would install a store and run Init. The resets clear what
    // earlier tests may have left.
    Engine::ResetRegistry::ResetAll();
    Engine::Engine::ResetForTest();
    EXPECT_THROW(TimerManager::AddTimeout({}, 1), InvalidOperationError);
    try {
        TimerManager::Init();
        FAIL() << "Init without a record store";
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("RecordStore::Install"), std::string::npos);
    }
}
