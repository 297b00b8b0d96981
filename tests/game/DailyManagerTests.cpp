/*
 * Checks the daily record: how streaks are counted from dates, how a stored record is corrected
 * against today, and how solving, saving and restarting work together. The first two tests call
 * the static functions CountStreaks and Correct on plain data. The others set the fixture's clock,
 * let DailyManager load from local storage and read the saved JSON back. The clock has to be set
 * before the manager is first asked for, or asked for again after Restart, because loading drops
 * dates that lie after today.
 */
#include "game/DailyManager.h"

#include "foundation/EventManager.h"
#include "game/DailyEvent.h"
#include "game/GameTestSupport.h"

#include <nlohmann/json.hpp>

using namespace Quillfen;
using Json = nlohmann::ordered_json;

namespace {

using Dates = std::map<std::string, std::int32_t>;

// Dereferences the parsed date without a check, so it takes only text that Parse accepts.
DailyDate D(const char* text) { return *DailyDate::Parse(text); }

class DailyManagerTest : public Test::GameTest {
protected:
    // Writes raw text where the manager's record is kept, so a damaged record can be set up
    // without passing through Solve. It has to run before the first Instance() of a test to be
    // seen by the load.
    static void Store(const std::string& text) { StorageManager::SaveInLocalFile("user1", "Daily", text); }
    static Json File() { return Json::parse(*StorageManager::LoadFromLocalFile("user1", "Daily")); }
    // Plays a new start of the game: both the manager and the storage helper are reset, so what
    // Instance() then returns comes from the saved file and not from memory. Callers take the
    // returned manager and drop the pointer they had.
    static DailyManager& Restart() {
        DailyManager::ResetForTest();
        StorageHelper::ResetForTest();
        return DailyManager::Instance();
    }
    // Moves only the clock. A manager that is already loaded is not corrected to the new date by
    // this; the tests call Restart for that.
    void Today(int y, int m, int d, int hour = 10) { clock->SetTicks(Engine::TicksFromDateTime({y, m, d, hour, 0, 0})); }
};

} // namespace

// The streak counts the dates won on their own day: a run ending today, or yesterday while today
// is still open; the best is the longest run.
TEST(DailyStreaks, CountTheRunOfDatesWonOnTheirDay) {
    struct Case {
        const char* what;
        Dates onDay;
        const char* today;
        std::int32_t current, best;
    };
    // In the gap case 5, 6 and 7 January give a run of 3, and 9 and 10 January a run of 2 that
    // reaches today, hence current 2 and best 3. When the last win lies two days back, current is
    // 0 while best keeps the 2. Keys after today or that are no date neither lengthen a run nor
    // break one.
    const Case cases[] = {
        {"none", {}, "2027-01-10", 0, 0},
        {"today alone", {{"2027-01-10", 1}}, "2027-01-10", 1, 1},
        {"three to today", {{"2027-01-08", 1}, {"2027-01-09", 1}, {"2027-01-10", 1}}, "2027-01-10", 3, 3},
        {"three to yesterday, today open", {{"2027-01-07", 1}, {"2027-01-08", 1}, {"2027-01-09", 1}}, "2027-01-10", 3, 3},
        {"a date missed", {{"2027-01-07", 1}, {"2027-01-08", 1}}, "2027-01-10", 0, 2},
        {"a gap inside", {{"2027-01-05", 1}, {"2027-01-06", 1}, {"2027-01-07", 1}, {"2027-01-09", 1}, {"2027-01-10", 1}},
         "2027-01-10", 2, 3},
        {"across a year's end", {{"2027-12-31", 1}, {"2028-01-01", 1}}, "2028-01-01", 2, 2},
        {"a date after today is no day of it", {{"2027-01-10", 1}, {"2027-01-11", 1}}, "2027-01-10", 1, 1},
        {"no date", {{"x", 1}, {"2027-01-10", 1}}, "2027-01-10", 1, 1},
    };
    for (const Case& c : cases) {
        const DailyManager::Streaks s = DailyManager::CountStreaks(c.onDay, D(c.today));
        EXPECT_EQ(s.current, c.current) << c.what;
        EXPECT_EQ(s.best, c.best) << c.what;
    }
}

// A record is held to its dates: what no date can be is left out or corrected, each with a warning.
TEST(DailyRecord, IsCorrectedToItsDatesWithAWarningForEach) {
    struct Case {
        const char* what;
        DailyStoData stored;
        DailyStoData held;
        std::vector<std::string> warned;   // fragments, one per warning
    };
    // Corrections follow from one another: dropping 2027-03-01 leaves a single date, so both
    // stored streaks of 2 become 1 and four warnings result. A date written twice keeps the higher
    // stars, 3 over 1. A streak that is too high is warned about, but one that ended through a
    // missed date, or that is too low, is put right without a warning.
    const Case cases[] = {
        {"sound", {{{"2027-01-09", 3}, {"2027-01-10", 2}}, {{"2027-01-09", 1}, {"2027-01-10", 1}}, 2, 2},
         {{{"2027-01-09", 3}, {"2027-01-10", 2}}, {{"2027-01-09", 1}, {"2027-01-10", 1}}, 2, 2}, {}},
        {"a date in the future", {{{"2027-01-10", 3}, {"2027-03-01", 3}}, {{"2027-01-10", 1}, {"2027-03-01", 1}}, 2, 2},
         {{{"2027-01-10", 3}}, {{"2027-01-10", 1}}, 1, 1},
         {"SolvedDict \"2027-03-01\" lies after today", "OnDayDict \"2027-03-01\" lies after today",
          "CurrentStreak 2 is more", "BestStreak 2 is more"}},
        {"a date written twice", {{{"2027-01-10", 1}, {"2027-1-10", 3}}, {{"2027-01-10", 1}}, 1, 1},
         {{{"2027-01-10", 3}}, {{"2027-01-10", 1}}, 1, 1}, {"\"2027-1-10\" names 2027-01-10 again"}},
        {"a date in another form", {{{"2027-1-9", 2}}, {}, 0, 0}, {{{"2027-01-09", 2}}, {}, 0, 0},
         {"\"2027-1-9\" is kept as 2027-01-09"}},
        {"no date", {{{"tomorrow", 2}, {"2027-02-30", 1}}, {}, 0, 0}, {}, {"\"tomorrow\" is no date", "\"2027-02-30\" is no date"}},
        {"won on a day it was not solved", {{}, {{"2027-01-10", 1}}, 1, 1}, {{}, {}, 0, 0},
         {"OnDayDict \"2027-01-10\" is no solved date", "CurrentStreak 1", "BestStreak 1"}},
        {"a streak the dates do not give", {{{"2027-01-10", 3}}, {{"2027-01-10", 1}}, 40, 90},
         {{{"2027-01-10", 3}}, {{"2027-01-10", 1}}, 1, 1}, {"CurrentStreak 40 is more", "BestStreak 90 is more"}},
        {"a missed date ends the streak quietly", {{{"2027-01-07", 1}, {"2027-01-08", 1}}, {{"2027-01-07", 1}, {"2027-01-08", 1}}, 2, 2},
         {{{"2027-01-07", 1}, {"2027-01-08", 1}}, {{"2027-01-07", 1}, {"2027-01-08", 1}}, 0, 2}, {}},
        {"a streak older copies never counted", {{{"2027-01-09", 1}, {"2027-01-10", 1}}, {{"2027-01-09", 1}, {"2027-01-10", 1}}, 0, 0},
         {{{"2027-01-09", 1}, {"2027-01-10", 1}}, {{"2027-01-09", 1}, {"2027-01-10", 1}}, 2, 2}, {}},
    };
    for (const Case& c : cases) {
        // Correct changes its argument in place, so it works on a copy and the case table stays as
        // it is.
        DailyStoData data = c.stored;
        const std::vector<std::string> warnings = DailyManager::Correct(data, D("2027-01-10"));
        EXPECT_EQ(data, c.held) << c.what;
        // The equal count together with the search for each fragment also catches a warning nobody
        // expected, which the search alone would let through.
        EXPECT_EQ(warnings.size(), c.warned.size()) << c.what;
        for (const std::string& fragment : c.warned) {
            bool found = false;
            for (const std::string& w : warnings) found = found || w.find(fragment) != std::string::npos;
            EXPECT_TRUE(found) << c.what << ": no warning with " << fragment;
        }
    }
}

TEST_F(DailyManagerTest, ADamagedRecordIsCorrectedOnLoadWithAWarningAndSaved) {
    Today(2027, 1, 10);
    // Three entries test three rules: 2031-05-05 lies after today, 2027-01-09 has 7 stars, which
    // is out of range, and 2027-01-10 is sound and stays. With one date left, the stored streaks
    // of 12 and 30 both become 1.
    Store(R"({"SolvedDict":{"2027-01-10":3,"2031-05-05":2,"2027-01-09":7},"OnDayDict":{"2027-01-10":1},"CurrentStreak":12,"BestStreak":30})");
    const DailyManager& daily = DailyManager::Instance();
    EXPECT_EQ(daily.Data().SolvedDict, (Dates{{"2027-01-10", 3}}));
    EXPECT_EQ(daily.Data().CurrentStreak, 1);
    EXPECT_EQ(daily.Data().BestStreak, 1);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "\"2031-05-05\" lies after today")) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "CurrentStreak 12 is more")) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "member \"2027-01-09\"")) << "stars out of range\n" << log.Dump();
    // Read from storage again, with no Solve in between: the load itself has written the corrected
    // record back.
    EXPECT_EQ(File()["CurrentStreak"], 1);
    EXPECT_EQ(File()["SolvedDict"], Json::parse(R"({"2027-01-10":3})"));
}

TEST_F(DailyManagerTest, SolvingOnConsecutiveDatesRaisesTheStreakAndAMissedDateSetsItToZeroAtTheNextStart) {
    Today(2027, 1, 3);
    DailyManager* daily = &DailyManager::Instance();
    for (int d = 3; d <= 5; ++d) {
        Today(2027, 1, d, 23);   // late on the day still counts for it
        const DailyManager::Solved solved = daily->Solve(DailyManager::Today(), 2, DailyManager::Today());
        EXPECT_TRUE(solved.onDay);
        // The run starts on 3 January, so day 3 gives 1, day 4 gives 2 and day 5 gives 3.
        EXPECT_EQ(solved.streaks.current, d - 2);
    }
    Today(2027, 1, 6);
    EXPECT_EQ(Restart().CurrentStreaks().current, 3);   // today is still open
    Today(2027, 1, 7);
    daily = &Restart();
    EXPECT_EQ(daily->CurrentStreaks().current, 0);
    EXPECT_EQ(daily->CurrentStreaks().best, 3);
    EXPECT_EQ(File()["CurrentStreak"], 0);
    // 6 January was missed, so the win on the 7th starts a new run at 1 and does not add to the
    // old 3.
    EXPECT_EQ(daily->Solve(DailyManager::Today(), 3, DailyManager::Today()).streaks.current, 1);
}

TEST_F(DailyManagerTest, APastDateMarksTheCalendarButNotTheStreakAndAFutureOneKeepsNothing) {
    Today(2027, 1, 10);
    DailyManager& daily = DailyManager::Instance();
    int announced = 0;
    struct Counter {
        int* n;
        void On(const EventBase&) { ++*n; }
    } counter{&announced};
    EventManager::Subscribe<DailyEvent>(EventHandler::Of(&counter, &Counter::On));
    // The third argument is the current date. The win is six days late, so it is kept as solved
    // with its stars but leaves the streak at 0.
    const DailyManager::Solved past = daily.Solve(D("2027-01-04"), 3, D("2027-01-10"));
    EXPECT_FALSE(past.onDay);
    EXPECT_EQ(past.streaks.current, 0);
    EXPECT_TRUE(daily.IsSolved(D("2027-01-04")));
    EXPECT_FALSE(daily.IsSolvedOnDay(D("2027-01-04")));
    EXPECT_EQ(daily.StarsOf(D("2027-01-04")), 3);
    // Won again with fewer stars: the best stays.
    EXPECT_EQ(daily.Solve(D("2027-01-04"), 1, D("2027-01-10")).bestStars, 3);
    daily.Solve(D("2027-01-11"), 3, D("2027-01-10"));
    EXPECT_FALSE(daily.IsSolved(D("2027-01-11")));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "nothing kept")) << log.Dump();
    // The two wins for 4 January are announced, even the second one that improved nothing; the
    // refused future date is not.
    EXPECT_EQ(announced, 2);
    // The handler points at a local object, so it has to be taken off before that object goes out
    // of scope.
    EventManager::UnSubscribe<DailyEvent>(EventHandler::Of(&counter, &Counter::On));
}

// Set back, the clock meets dates it already won: none counts again. Set far forward, only the
// dates won there count, and set back again they lie in the future and go.
TEST_F(DailyManagerTest, AClockSetBackOrFarForwardFakesNoStreak) {
    Today(2027, 1, 3);
    DailyManager* daily = &DailyManager::Instance();
    for (int d = 3; d <= 4; ++d) {
        Today(2027, 1, d);
        daily->Solve(DailyManager::Today(), 3, DailyManager::Today());
    }
    Today(2027, 1, 3);
    daily = &Restart();
    // The restart on 3 January finds the win of the 4th in the future and drops it. Only the 3rd
    // is left, and winning it again keeps the streak at 1.
    EXPECT_EQ(daily->Solve(DailyManager::Today(), 3, DailyManager::Today()).streaks.current, 1);
    Today(2027, 1, 4);
    EXPECT_EQ(Restart().Solve(DailyManager::Today(), 3, DailyManager::Today()).streaks.current, 2);
    Today(2031, 6, 1);
    daily = &Restart();
    EXPECT_EQ(daily->CurrentStreaks().current, 0);
    EXPECT_EQ(daily->Solve(DailyManager::Today(), 3, DailyManager::Today()).streaks.current, 1);
    EXPECT_EQ(daily->CurrentStreaks().best, 2);
    Today(2027, 1, 5);
    daily = &Restart();
    EXPECT_FALSE(daily->IsSolved(D("2031-06-01")));
    // The win of 2031 is gone, and 3 and 4 January form a run up to yesterday with the 5th still
    // open, which gives 2.
    EXPECT_EQ(daily->CurrentStreaks().current, 2);
}
