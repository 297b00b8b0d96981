// The game's own counters of the host's red packets: level-pass packets waiting to be claimed and
// the receive and sky packets claimed today against fixed daily limits. Stored per user under
// "RedSto"; every change is saved and announced with RedDataChangeEvent. The local day is
// followed while the game runs: at the first read or change of a daily count on a new day, or at
// the frame the day turns, the daily counts clear as at a start, and that too is saved and
// announced. Main thread only.
#pragma once

#include "engine/Routine.h"
#include "engine/WallClock.h"
#include "foundation/SharedEvent.h"
#include "host/RedStoData.h"
#include "storage/StoredManager.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

class ClientDataManager : public StoredManager<ClientDataManager, RedStoData> {
public:
    static constexpr std::string_view TAG = "ClientDataManager";
    static constexpr int MaxMissionRpNum = 99;
    static constexpr int DailySkyRpLimit = 20;
    static constexpr int DailyReceiveRpLimit = 10;

    class RedDataChangeEvent final : public SharedEvent<RedDataChangeEvent> {};

    const std::string& StoKey() const { return _stoKey; }

    int MissionRpNum() const { return _data.MissionRpNum; }
    // Today's counts: each first follows the day (see above).
    int ReceiveRpNum();
    int SkyRpNum();
    int LeftSkyRpNum() { return DailySkyRpLimit - SkyRpNum(); }             // negative past the limit
    int LeftReceiveRpNum() { return DailyReceiveRpLimit - ReceiveRpNum(); }

    void IncMissionRpNum();
    void DecMissionRpNum();
    void IncSkyRpNum();
    void IncReceiveRpNum();

    void LoadData();   // the stored record or a fresh one stamped now (not saved), then CheckDay
    bool CheckDay();   // clears the daily counts of a record stamped before today; true when it did
    void FollowTheDay();   // once the local day has moved on since last seen: CheckDay, saved and announced
    void NotifyEvent();

private:
    friend StoredManager;
    ClientDataManager();
    RedStoData NewRecord() const;
    // A cloud record replaces the counters as it is (no day check); another player without one
    // starts afresh as at a first start. Saved at once.
    void TakeRecord(std::optional<RedStoData> cloud);
    void Made();   // the day is followed from the next frame on
    void Changed();
    static Engine::Routine FollowTheDayEachFrame(std::weak_ptr<void> life);

    Engine::Ticks _day = 0;                                  // start of the local day last seen
    std::shared_ptr<void> _life = std::make_shared<int>();   // the day's routine ends with the manager
};

} // namespace Quillfen
