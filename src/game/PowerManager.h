// The player's power: charged when a level is won, granted by videos, recovered over real time up
// to a limit (a real-clock timeout while running, whole periods credited for the time the game was
// closed). Every change is saved under "Power" and announced with PowerEvent. Made on first use,
// after the tables have loaded and TimerManager::Init has run. Main thread only.
#pragma once

#include "foundation/EventBase.h"
#include "game/PowerEvent.h"
#include "game/PowerStoData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Quillfen {

class PowerManager {
public:
    static constexpr std::string_view TAG = "ZZ[PowerManager]";
    static constexpr std::int32_t MinNum = 0;
    static constexpr std::int32_t MaxNum = 9999;

    static PowerManager& Instance();   // made on first use; loads its record then

    const PowerStoData& Data() const { return _data; }
    void SetData(PowerStoData data) { _data = data; }

    void IncreaseNum(int val);          // clamps, announces, starts the countdown if due, tips, saves
    void DecreaseNum(int val);          // the same without the tip
    bool HasNum(int val) const { return _data.Num >= val; }
    bool HasEnterGameNum() const;       // enough for one level at today's cost
    void DecreaseEnterGameNum();

    bool IsRecovering() const { return _recoveryTimerId > 0; }
    std::int32_t RecoveryTimerId() const { return _recoveryTimerId; }
    std::int64_t LeftCooldownSec() const;         // may be negative once the period is over
    std::string LeftCooldownTimeText() const;     // "mm:ss后<#c0401A>+1</color>", never below 00:00

    void LoadData();
    void SaveData();
    void NotifyEvent();
    void CheckAndStartRecoveryCooldown();   // whole periods since LastRecoveryTicks, then TryStart…
    void TryStartRecoveryCooldown();        // a countdown only below the limit and when none runs
    void RecoverAutomatically();            // the countdown expired

    ~PowerManager();
    PowerManager(const PowerManager&) = delete;
    PowerManager& operator=(const PowerManager&) = delete;

    static void ResetForTest();   // the next Instance() is made afresh

private:
    PowerManager();
    void OnDownloadStorageEvent(const EventBase& e);
    void SetNum(std::int64_t num);
    void StopRecoveryCooldown();
    bool RecoveryConfigured() const { return _recoveryTime >= 1 && _recoveryNum >= 1; }

    std::string _stoKey;
    const std::int32_t _recoveryNum;
    const std::int32_t _recoveryTime;   // seconds
    const std::int32_t _recoveryLimit;
    std::int32_t _recoveryTimerId = 0;
    // Held while a countdown runs; its timeout fires only while this very token is held, so a
    // countdown replaced or outlived by its manager does nothing.
    std::shared_ptr<const int> _recoveryToken;
    PowerStoData _data;

    static std::unique_ptr<PowerManager> s_instance;
};

} // namespace Quillfen
