/*
 * Builds the list of storage keys once, on the first call, and returns the same list by reference
 * from then on.
 */
#include "storage/LocalStorageKeys.h"

namespace Quillfen {

const std::vector<std::string>& LocalStorageKeys::All() {
    static const std::vector<std::string> keys = {
        TimerPrefKey, SettingStoKey, PowerStoKey, QuestionStoKey, UpgradeStoKey, TaskStoKey,
        FakeRankStoKey, RedStoKey, ClientMissionRPStoKey, ClientDailyReceiveRPStoKey, ClientDailySkyRPStoKey,
        LevelStarsStoKey, DailyStoKey, StatsStoKey, IdiomCollectionStoKey,
    };
    return keys;
}

} // namespace Quillfen
