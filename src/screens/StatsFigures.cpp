#include "screens/StatsFigures.h"

#include "game/LevelStarsManager.h"
#include "game/MissionManager.h"
#include "game/StatsManager.h"

namespace Quillfen {

namespace {

// The daily board's figures. The daily board keeps no record of its own yet: they read as none.
void GatherDaily(StatsFigures& figures) {
    figures.dailySolved = 0;
    figures.currentStreak = 0;
    figures.bestStreak = 0;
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
