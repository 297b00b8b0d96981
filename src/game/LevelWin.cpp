/*
 * Settles a won board: works out its stars, passes the result to the managers that record it, and
 * returns what happened in a Settled. A daily board, a replayed level and a first pass share the
 * opening steps and then part, each ending with its own Pass call on the mission.
 */
#include "game/LevelWin.h"

#include "game/DailyManager.h"
#include "game/IdiomCollectionManager.h"
#include "game/LevelStarsManager.h"
#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "game/StarRule.h"
#include "game/StatsManager.h"
#include "host/ClientDataManager.h"
#include "storage/StorageHelper.h"

namespace Quillfen {

void LevelWin::KeepWonIdioms(const std::vector<std::string>& idioms) {
    IdiomCollectionManager::Instance().AddWonBoard(idioms);
}

LevelWin::Settled LevelWin::Settle(const std::vector<std::string>& idioms) {
    MissionManager& mission = MissionManager::Instance();
    LevelStarsManager& stars = LevelStarsManager::Instance();
    Settled settled;
    // The level and the counts are read before any Pass call, so the later steps work with the
    // board just won.
    settled.level = mission.LevelInPlay();
    settled.replay = mission.ReplayingLevel().has_value();
    settled.wrongPlaced = mission.WrongPlacedNum();
    settled.hintsUsed = mission.HintUsedNum();
    settled.stars = StarRule::Earned(settled.wrongPlaced, settled.hintsUsed);

    // Lives until whichever return is taken, so the saves the managers make on their own fall
    // within its scope. Work moved above this line would be saved apart from the win.
    StorageHelper::SaveTogether together;
    // A daily board returns from this branch, so it touches neither the level stars nor the
    // enter-game count nor the bank, and the level reported is the current one.
    if (const std::optional<DailyDate> date = mission.DailyInPlay()) {
        const DailyManager::Solved solved = DailyManager::Instance().Solve(*date, settled.stars, DailyManager::Today());
        settled.level = mission.CurrentLevel();
        settled.dailyDate = date->Text();
        settled.onDay = solved.onDay;
        settled.bestStars = solved.bestStars;
        settled.streak = solved.streaks.current;
        settled.bestStreak = solved.streaks.best;
        StatsManager::Instance().CountDaily(settled.wrongPlaced, settled.hintsUsed);
        KeepWonIdioms(idioms);
        mission.PassDaily();
        return settled;
    }
    stars.Keep(settled.level, settled.stars);
    StatsManager::Instance().CountWin(settled.level, settled.replay, settled.wrongPlaced, settled.hintsUsed);
    // Read after Keep, so this win is included: earning 3 over a kept 2 gives 3, and earning 2
    // over a kept 3 also gives 3.
    settled.bestStars = stars.BestStars(settled.level);
    KeepWonIdioms(idioms);
    PowerManager::Instance().DecreaseEnterGameNum();
    // A replay leaves before PassLevel and the banking below.
    if (settled.replay) {
        mission.PassReplay();
        return settled;
    }
    mission.PassLevel();
    ClientDataManager& counters = ClientDataManager::Instance();
    // The limit is inclusive: a count equal to it still banks, a higher one does not.
    if (counters.MissionRpNum() <= MaxMissionRpNumToBank) {
        counters.IncMissionRpNum();
        settled.banked = true;
    }
    return settled;
}

} // namespace Quillfen
