// The player's power: charged when a level is won, granted by videos, recovered over real time up
// to a limit. A countdown keeps its due time across restarts: whole periods since LastRecoveryTicks
// are credited and the rest of the period runs on; that start only ever moves forward, so a clock
// set back never earns time twice. Every change is saved under "Power" and announced with
// PowerEvent, a grant also with PowerGainedEvent. Made on first use, after the tables and
// TimerManager::Init. Main thread only.
#pragma once

#include "game/PowerEvent.h"
#include "game/PowerStoData.h"
#include "storage/StoredManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

class PowerManager : public StoredManager<PowerManager, PowerStoData> {
public:
    static constexpr std::string_view TAG = "ZZ[PowerManager]";
    static constexpr std::int32_t MinNum = 0;
    static constexpr std::int32_t MaxNum = 9999;

    void IncreaseNum(int val);          // clamps, announces, starts the countdown if due, PowerGainedEvent, saves
    void DecreaseNum(int val);          // the same without the tip
    bool HasNum(int val) const { return _data.Num >= val; }
    bool HasEnterGameNum() const;       // enough for one level at today's cost
    void DecreaseEnterGameNum();

    bool IsRecovering() const { return _recoveryTimerId > 0; }
    std::int32_t RecoveryTimerId() const { return _recoveryTimerId; }
    std::int64_t LeftCooldownSec() const;         // may be negative once the period is over
    std::string LeftCooldownTimeText() const;     // "mm:ss后<#c0401A>+N</color>", N a period's amount, never below 00:00

    void LoadData();                        // the stored record or a new player's, then its offline credit
    void NotifyEvent();
    void CheckAndStartRecoveryCooldown();   // whole periods since LastRecoveryTicks, then the rest runs on
    void TryStartRecoveryCooldown();        // a fresh countdown only below the limit and when none runs
    void RecoverAutomatically();            // the countdown expired: every whole period since its start

private:
    friend StoredManager;
    PowerManager();
    PowerStoData NewRecord() const;                       // PowerDefaultNum, its period starting now
    void TakeRecord(std::optional<PowerStoData> cloud);   // worked out as at a start, saved, announced
    void SetNum(std::int64_t num);
    void StopRecoveryCooldown();
    void StartCountdownFrom(std::int64_t start);   // due one period after start, on the wall clock
    std::int64_t CreditPeriods(std::int64_t periods, bool expired);   // the amount added
    bool RecoveryConfigured() const { return _recoveryTime >= 1 && _recoveryNum >= 1; }

    const std::int32_t _recoveryNum;
    const std::int32_t _recoveryTime;   // seconds
    const std::int32_t _recoveryLimit;
    std::int32_t _recoveryTimerId = 0;
    // Start of the running countdown: LastRecoveryTicks, or the moment it began while the clock
    // read earlier than that (set back), since that start is never moved back.
    std::int64_t _countdownStart = 0;
    // Held while a countdown runs; its timeout fires only while this very token is held, so a
    // countdown replaced or outlived by its manager does nothing.
    std::shared_ptr<const int> _recoveryToken;
};

} // namespace Quillfen
