// The figures the statistics screen shows and the driver's "dump stats" prints, gathered in one
// place from the records that hold them: the levels passed (MissionManager), the stars
// (LevelStarsManager), the daily boards and streaks (DailyManager), and the play statistics
// (StatsManager).
#pragma once

#include "game/StatsWindow.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Quillfen {

struct StatsFigures {
    std::int32_t levelsPassed = 0;
    std::int32_t dailySolved = 0;
    std::int32_t currentStreak = 0;
    std::int32_t bestStreak = 0;
    std::int64_t stars = 0;
    std::int64_t hints = 0;
    std::int64_t wrongPlacements = 0;
    std::int32_t boardsWon = 0;                   // counted since the statistics were first kept
    std::vector<StatsWindow::Play> recent;        // the latest wins with their times, oldest first
    std::optional<StatsWindow::Times> times;      // of `recent`; none before the first

    bool NothingPlayed() const { return levelsPassed == 0 && boardsWon == 0 && dailySolved == 0; }

    static StatsFigures Gather();
};

} // namespace Quillfen
