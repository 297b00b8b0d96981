// The play statistics kept under "Stats" (StatsStoData, rules in StatsWindow) and the clock of the
// board in play: the game time its screen was in front, counted by the board screen frame by
// frame and taken by the win, which counts it with the board's wrong placements and hints inside
// the win's one save (LevelWin). A board left unfinished keeps its time in the record (KeepClock),
// so that it goes on at the next start; another board starts the clock afresh. Made on first use,
// after the tables. Main thread only.
#pragma once

#include "game/StatsStoData.h"
#include "game/StatsWindow.h"
#include "storage/StoredManager.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Quillfen {

class StatsManager : public StoredManager<StatsManager, StatsStoData> {
public:
    static constexpr std::string_view TAG = "ZZ[StatsManager]";

    // The board of `level` (a replay or not) was in front for `seconds` more of game time; the
    // clock starts afresh when the board is another than the one it counted.
    void TimeBoard(std::int32_t level, bool replay, double seconds);
    double BoardSeconds(std::int32_t level, bool replay) const;   // 0 for a board the clock is not on
    // The board of `level` was won with these counts: one more win with its time, saved; the clock stops.
    void CountWin(std::int32_t level, bool replay, std::int32_t wrongPlacements, std::int32_t hints);
    // A daily board was won with these counts: they join the totals, saved; it is no level's win
    // and takes no place among the timed ones, and the clock of a level's board goes on.
    void CountDaily(std::int32_t wrongPlacements, std::int32_t hints);

    // The clock as it stands goes into the record (saved when that changes it): the board screen
    // calls it when it goes unfinished and when the run ends.
    void KeepClock();
    // The same where the manager is made (a clock runs only there); nothing otherwise, so that a
    // screen going away late (a reset, the end of the run) never makes one.
    static void KeepClockIfMade();

    std::vector<StatsWindow::Play> Recent() const { return StatsWindow::Recent(_data); }

    void LoadData();

private:
    friend StoredManager;
    StatsManager();
    void TakeRecord(std::optional<StatsStoData> cloud);
    void ClockFromRecord();   // the kept clock, if the record keeps one

    struct Clock {
        std::int32_t level = 0;
        bool replay = false;
        double seconds = 0;
    };
    std::optional<Clock> _clock;
};

} // namespace Quillfen
