// The daily boards the player won, kept under "Daily": the calendar's marks and the streak.
// A date's board counts for the streak only when it is won on that local date (a past day of the
// month played later marks the calendar only), so a clock set back never counts a date twice and
// one set far forward only counts the dates won there. On every load and download the record is
// held to its dates (Correct): dates that are not dates, dates after today, two keys naming one
// date and streaks the dates do not give are corrected with a warning. Today is the clock's local
// date. Made on first use. Main thread only.
#pragma once

#include "game/DailyDate.h"
#include "game/DailyStoData.h"
#include "storage/StoredManager.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class DailyManager : public StoredManager<DailyManager, DailyStoData> {
public:
    static constexpr std::string_view TAG = "ZZ[DailyManager]";

    struct Streaks {
        std::int32_t current = 0;   // the run of won dates ending today, or yesterday while today is open
        std::int32_t best = 0;      // the longest run of won dates
        std::int32_t last = 0;      // the run ending at the latest date won (what a missed date ended)
    };
    // The streaks the dates won on their day give on `today`.
    static Streaks CountStreaks(const std::map<std::string, std::int32_t>& onDay, DailyDate today);
    // Holds a record to its dates on `today`; returns a warning for each thing corrected (a streak
    // that only fell because a date was missed is corrected without one).
    static std::vector<std::string> Correct(DailyStoData& data, DailyDate today);

    static DailyDate Today();   // the local date of the clock
    bool IsSolved(DailyDate date) const;
    bool IsSolvedOnDay(DailyDate date) const;
    std::int32_t StarsOf(DailyDate date) const;   // 0 while unsolved
    std::int32_t SolvedCount() const { return static_cast<std::int32_t>(_data.SolvedDict.size()); }
    // The streaks as of today: when the date changed since the last look, the record follows (and
    // is saved and announced).
    Streaks CurrentStreaks();

    struct Solved {
        bool onDay = false;   // won on its own date: it counts for the streak
        std::int32_t bestStars = 0;
        Streaks streaks;
    };
    // The board of `date` won with `stars` (1-3) on `today`; saves and announces. A date after today
    // is a caller's mistake: logged, nothing kept.
    Solved Solve(DailyDate date, std::int32_t stars, DailyDate today);

    void LoadData();

private:
    friend StoredManager;
    DailyManager();
    void TakeRecord(std::optional<DailyStoData> cloud);
    bool Hold(std::string_view step);   // Correct on today, with its warnings; true when it changed

    DailyDate _heldOn;   // the date the record was last held to
};

} // namespace Quillfen
