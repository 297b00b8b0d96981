#include "screens/StatsFigures.h"

#include "game/DailyManager.h"
#include "game/LevelStarsManager.h"
#include "game/MissionManager.h"
#include "game/StatsManager.h"

namespace Quillfen {

namespace {

// The daily boards' figures, from the daily record; its streaks as of today (a date missed since
// the last look ends the current one).
void GatherDaily(StatsFigures& figures) {
    DailyManager& daily = DailyManager::Instance();
    const DailyManager::Streaks streaks = daily.CurrentStreaks();
    figures.dailySolved = daily.SolvedCount();
    figures.currentStreak = streaks.current;
    figures.bestStreak = streaks.best;
}

} // namespace

StatsFigures StatsFigures::Gather() {
    StatsFigures figures;
    const std::int32_t current = MissionManager::Instance().CurrentLevel();
    figures.levelsPassed = current - 1;
    figures.stars = LevelStarsManager::Instance().TotalStarsBefore(current);
    const StatsManager& stats = StatsManager::Instance();
    figures.hints = stats.Data().HintsUsed;
    figures.wrongPlacements = stats.Data().WrongPlacements;
    figures.boardsWon = stats.Data().BoardsWon;
    figures.recent = stats.Recent();
    figures.times = StatsWindow::TimesOf(figures.recent);
    GatherDaily(figures);
    return figures;
}

} // namespace Quillfen
