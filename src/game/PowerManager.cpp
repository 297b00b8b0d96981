#include "game/PowerManager.h"

#include "data/GlobalParamManager.h"
#include "engine/WallClock.h"
#include "foundation/TimerManager.h"
#include "foundation/ZLog.h"
#include "game/PowerGainedEvent.h"
#include "storage/LocalStorageKeys.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace Quillfen {

PowerManager::PowerManager()
    : StoredManager(LocalStorageKeys::PowerStoKey),
      _recoveryNum(GlobalParamManager::Instance().PowerRecoveryNum()),
      _recoveryTime(GlobalParamManager::Instance().PowerRecoveryTime()),
      _recoveryLimit(GlobalParamManager::Instance().PowerRecoveryLimit()) {
    if (!RecoveryConfigured())
        ZLog::E(TAG, "power_recovery_time=" + std::to_string(_recoveryTime) + ", power_recovery_num=" +
                         std::to_string(_recoveryNum) + ": both must be at least 1; power does not recover");
}

PowerStoData PowerManager::NewRecord() const {
    return PowerStoData{GlobalParamManager::Instance().PowerDefaultNum(), Engine::Clock::Now()};
}

void PowerManager::LoadData() {
    ZLog::D(TAG, "LoadData");
    const bool stored = LoadRecord();
    ZLog::D(TAG, stored ? "False" : "True");
    ZLog::D(TAG, "Set Data " + std::string(PowerStoData::FullName));
    CheckAndStartRecoveryCooldown();
}

void PowerManager::NotifyEvent() { PowerEvent::NotifyEvent(); }

bool PowerManager::HasEnterGameNum() const {
    return _data.Num >= GlobalParamManager::Instance().PowerConsumeNumStage();
}

void PowerManager::DecreaseEnterGameNum() { DecreaseNum(GlobalParamManager::Instance().PowerConsumeNumStage()); }

// Summed in 64 bits, so no amount can wrap the count before the clamp.
void PowerManager::SetNum(std::int64_t num) {
    _data.Num = static_cast<std::int32_t>(std::clamp<std::int64_t>(num, MinNum, MaxNum));
}

void PowerManager::IncreaseNum(int val) {
    SetNum(std::int64_t{_data.Num} + val);
    NotifyEvent();
    TryStartRecoveryCooldown();
    EventManager::Publish(PowerGainedEvent(val));
    SaveData();
}

void PowerManager::DecreaseNum(int val) {
    SetNum(std::int64_t{_data.Num} - val);
    NotifyEvent();
    TryStartRecoveryCooldown();
    SaveData();
}

void PowerManager::CheckAndStartRecoveryCooldown() {
    if (!RecoveryConfigured()) return;
    const Engine::Ticks period = std::int64_t{_recoveryTime} * Engine::TicksPerSecond;
    const Engine::Ticks now = Engine::Clock::Now();
    // A start past the last date (written before clocks stopped there) reads as that date.
    _data.LastRecoveryTicks = Engine::ClampTicks(_data.LastRecoveryTicks);
    // Whole periods since the period began. A clock earlier than that start (set back) credits
    // nothing and leaves the start where it is: moved back, it would pay the same time again once
    // the clock is right.
    const std::int64_t n = now > _data.LastRecoveryTicks ? (now - _data.LastRecoveryTicks) / period : 0;
    std::int64_t added = 0;
    if (n > 0) {
        _data.LastRecoveryTicks += n * period;   // n × period ≤ now − start: stays at or before now
        added = CreditPeriods(n, false);
        _data.Num = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{_data.Num} + added, std::numeric_limits<std::int32_t>::max()));
    }
    // The countdown under way when the record was saved keeps its due time; with the clock set
    // back it runs a full period from now.
    if (_data.Num < _recoveryLimit && _recoveryTimerId == 0) StartCountdownFrom(std::min(now, _data.LastRecoveryTicks));
    ZLog::D(TAG, "CheckAndStartRecoveryCooldown periods=" + std::to_string(n) + " +" + std::to_string(added) +
                     (IsRecovering() ? ", " + LeftCooldownTimeText() : ", no countdown"));
    if (n > 0) SaveData();
}

// Steps of _recoveryNum for that many periods while the count is below the limit, counted at once
// (a record from long ago may be billions of periods old). A countdown that expires with the count
// at the limit (a video raised it meanwhile) still adds its step.
std::int64_t PowerManager::CreditPeriods(std::int64_t periods, bool expired) {
    if (periods <= 0) return 0;
    const std::int64_t missing = std::int64_t{_recoveryLimit} - _data.Num;
    if (missing <= 0) return expired && missing == 0 ? _recoveryNum : 0;
    return std::min<std::int64_t>(periods, (missing + _recoveryNum - 1) / _recoveryNum) * _recoveryNum;
}

void PowerManager::TryStartRecoveryCooldown() {
    if (!RecoveryConfigured() || _data.Num >= _recoveryLimit || _recoveryTimerId != 0) return;
    const Engine::Ticks now = Engine::Clock::Now();
    // A fresh period begins now; a stored start the clock has not reached (set back) stays.
    _data.LastRecoveryTicks = std::max(_data.LastRecoveryTicks, now);
    StartCountdownFrom(now);
}

void PowerManager::StartCountdownFrom(Engine::Ticks start) {
    const Engine::Ticks period = std::int64_t{_recoveryTime} * Engine::TicksPerSecond;
    const Engine::Ticks left = std::max<Engine::Ticks>(start + period - Engine::Clock::Now(), 0);
    auto token = std::make_shared<const int>(0);
    std::weak_ptr<const int> held = token;
    _recoveryTimerId = TimerManager::AddTimeout(
        [this, held] {
            if (const auto live = held.lock(); live && live == _recoveryToken) RecoverAutomatically();
        },
        static_cast<float>(Engine::TicksToSeconds(left)), TimerTickType::RealTime);
    _recoveryToken = std::move(token);
    _countdownStart = start;
    ZLog::D(TAG, "TryStartRecoveryCooldown 开始倒计时, id=" + std::to_string(_recoveryTimerId));
}

void PowerManager::StopRecoveryCooldown() {
    if (_recoveryTimerId != 0) TimerManager::RemoveTimeout(_recoveryTimerId);
    _recoveryTimerId = 0;
    _recoveryToken.reset();
}

void PowerManager::RecoverAutomatically() {
    ZLog::D(TAG, "自动回复");
    _recoveryTimerId = 0;
    _recoveryToken.reset();
    const Engine::Ticks period = std::int64_t{_recoveryTime} * Engine::TicksPerSecond;
    const Engine::Ticks now = Engine::Clock::Now();
    // Periods count from the stored start once the clock has reached it, before that (set back)
    // from the countdown's own start; every whole one is credited, as at a start after a sleep.
    const Engine::Ticks base = now >= _data.LastRecoveryTicks ? _data.LastRecoveryTicks : _countdownStart;
    const std::int64_t n = now > base ? (now - base) / period : 0;
    if (n == 0) {   // woken before its period is over (a rounded timeout): the rest runs on
        StartCountdownFrom(base);
        return;
    }
    _data.LastRecoveryTicks = Engine::AddTicksClamped(_data.LastRecoveryTicks, n * period);
    const std::int64_t added = CreditPeriods(n, true);
    // The next countdown goes on from the last whole period, before the count changes so that
    // the increase finds it running.
    if (std::int64_t{_data.Num} + added < _recoveryLimit) StartCountdownFrom(base + n * period);
    if (added > 0) IncreaseNum(static_cast<int>(std::min<std::int64_t>(added, std::numeric_limits<int>::max())));
    SaveData();
}

std::int64_t PowerManager::LeftCooldownSec() const {
    const Engine::Ticks now = Engine::Clock::Now();
    const Engine::Ticks start = IsRecovering() ? _countdownStart : std::min(now, _data.LastRecoveryTicks);
    return _recoveryTime - (now - start) / Engine::TicksPerSecond;
}

std::string PowerManager::LeftCooldownTimeText() const {
    const std::int64_t s = std::max<std::int64_t>(LeftCooldownSec(), 0);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
    return std::string(text) + "后<#c0401A>+" + std::to_string(_recoveryNum) + "</color>";
}

// A cloud record is taken over like one loaded at start: its offline credit and countdown are
// worked out from its own LastRecoveryTicks (a countdown of the old record would not match it),
// then it is saved and announced so the power bar shows it at once. Another player without a
// record of his own starts from the default, as at his first start.
void PowerManager::TakeRecord(std::optional<PowerStoData> cloud) {
    _data = cloud ? *cloud : NewRecord();
    StopRecoveryCooldown();
    CheckAndStartRecoveryCooldown();
    SaveData();
    NotifyEvent();
}

} // namespace Quillfen
