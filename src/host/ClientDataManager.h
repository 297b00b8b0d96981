// The game's own counters of the host's red packets: level-pass packets waiting to be claimed and
// the receive and sky packets claimed today against fixed daily limits. Stored per user under
// "RedSto"; every change is saved and announced with RedDataChangeEvent. Main thread only.
#pragma once

#include "foundation/SharedEvent.h"
#include "host/RedStoData.h"

#include <memory>
#include <string>
#include <string_view>

namespace Quillfen {

class ClientDataManager {
public:
    static constexpr std::string_view TAG = "ClientDataManager";
    static constexpr int MaxMissionRpNum = 99;
    static constexpr int DailySkyRpLimit = 20;
    static constexpr int DailyReceiveRpLimit = 10;

    class RedDataChangeEvent final : public SharedEvent<RedDataChangeEvent> {};

    static ClientDataManager& Instance();   // made on first use; loads its record then

    const std::string& StoKey() const { return _stoKey; }
    const RedStoData& Data() const { return _data; }
    void SetData(RedStoData data) { _data = data; }

    int MissionRpNum() const { return _data.MissionRpNum; }
    int ReceiveRpNum() const { return _data.ReceiveRpNum; }
    int SkyRpNum() const { return _data.SkyRpNum; }
    int LeftSkyRpNum() const { return DailySkyRpLimit - _data.SkyRpNum; }             // negative past the limit
    int LeftReceiveRpNum() const { return DailyReceiveRpLimit - _data.ReceiveRpNum; }

    void IncMissionRpNum();
    void DecMissionRpNum();
    void IncSkyRpNum();
    void IncReceiveRpNum();

    void SaveData();
    void LoadData();
    void CheckDay();
    void NotifyEvent();

    ~ClientDataManager();
    ClientDataManager(const ClientDataManager&) = delete;
    ClientDataManager& operator=(const ClientDataManager&) = delete;

    static void ResetForTest();   // the next Instance() is made afresh

private:
    ClientDataManager();
    void OnDownloadStorageEvent(const EventBase& e);
    void Changed();

    std::string _stoKey;
    RedStoData _data;

    static std::unique_ptr<ClientDataManager> s_instance;
};

} // namespace Quillfen
