#include "game/LevelWin.h"

#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "host/ClientDataManager.h"
#include "storage/StorageHelper.h"

namespace Quillfen {

LevelWin::Settled LevelWin::Settle() {
    Settled settled;
    StorageHelper::SaveTogether together;
    MissionManager::Instance().PassLevel();
    PowerManager::Instance().DecreaseEnterGameNum();
    ClientDataManager& counters = ClientDataManager::Instance();
    if (counters.MissionRpNum() <= MaxMissionRpNumToBank) {
        counters.IncMissionRpNum();
        settled.banked = true;
    }
    return settled;
}

} // namespace Quillfen
