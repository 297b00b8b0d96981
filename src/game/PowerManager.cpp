#include "game/PowerManager.h"

#include "data/GlobalParamManager.h"
#include "engine/ResetRegistry.h"
#include "engine/WallClock.h"
#include "foundation/EventManager.h"
#include "foundation/TimerManager.h"
#include "foundation/ZLog.h"
#include "storage/LocalStorageKeys.h"
#include "storage/StorageHelper.h"
#include "ui/CoinType.h"
#include "ui/UIHelper.h"

#include <algorithm>
#include <cstdio>

namespace Quillfen {

std::unique_ptr<PowerManager> PowerManager::s_instance;

PowerManager& PowerManager::Instance() {
    if (!s_instance) {
        s_instance.reset(new PowerManager());
        // Added after the bus and the timers it uses, so it resets before them.
        Engine::ResetRegistry::Add(&s_instance, &PowerManager::ResetForTest);
        s_instance->LoadData();
    }
    return *s_instance;
}

void PowerManager::ResetForTest() { s_instance.reset(); }

PowerManager::PowerManager()
    : _stoKey(LocalStorageKeys::PowerStoKey),
      _recoveryNum(GlobalParamManager::Instance().PowerRecoveryNum()),
      _recoveryTime(GlobalParamManager::Instance().PowerRecoveryTime()),
      _recoveryLimit(GlobalParamManager::Instance().PowerRecoveryLimit()) {
    if (!RecoveryConfigured())
        ZLog::E(TAG, "power_recovery_time=" + std::to_string(_recoveryTime) + ", power_recovery_num=" +
                         std::to_string(_recoveryNum) + ": both must be at least 1; power does not recover");
    EventManager::Subscribe<StorageHelper::DownloadStorageEvent>(
        EventHandler::Of(this, &PowerManager::OnDownloadStorageEvent));
}

PowerManager::~PowerManager() {
    EventManager::UnSubscribe<StorageHelper::DownloadStorageEvent>(
        EventHandler::Of(this, &PowerManager::OnDownloadStorageEvent));
}

namespace {
PowerStoData NewPlayerRecord() { return PowerStoData{GlobalParamManager::Instance().PowerDefaultNum(), Engine::Clock::Now()}; }
} // namespace

void PowerManager::LoadData() {
    ZLog::D(TAG, "LoadData");
    std::optional<PowerStoData> stored = StorageHelper::Load<PowerStoData>(_stoKey);
    ZLog::D(TAG, stored ? "False" : "True");
    if (stored) {
        _data = *stored;
    } else {
        _data = NewPlayerRecord();
    }
    ZLog::D(TAG, "Set Data " + std::string(PowerStoData::FullName));
    CheckAndStartRecoveryCooldown();
}

void PowerManager::SaveData() { StorageHelper::Save(_stoKey, _data); }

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
    UIHelper::TipMessage("<sprite=power> +" + std::to_string(val));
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
    const Engine::Ticks elapsed = Engine::Clock::Now() - _data.LastRecoveryTicks;
    // Whole periods, toward zero: negative when the clock went back (or the record lies ahead).
    const std::int64_t n = elapsed / _recoveryTime / Engine::TicksPerSecond;
    if (n == 0) {
        TryStartRecoveryCooldown();
        return;
    }
    _data.LastRecoveryTicks += n * period;   // |n × period| ≤ |elapsed|: stays between the record and now
    if (n >= 1 && _data.Num < _recoveryLimit) {
        // One step per period while below the limit, counted at once: a record from long ago
        // may be billions of periods old.
        const std::int64_t missing = std::int64_t{_recoveryLimit} - _data.Num;
        const std::int64_t steps = std::min<std::int64_t>(n, (missing + _recoveryNum - 1) / _recoveryNum);
        _data.Num = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{_data.Num} + steps * _recoveryNum,
                                                                     std::numeric_limits<std::int32_t>::max()));
    }
    TryStartRecoveryCooldown();
    SaveData();
}

void PowerManager::TryStartRecoveryCooldown() {
    if (!RecoveryConfigured() || _data.Num >= _recoveryLimit || _recoveryTimerId != 0) return;
    auto token = std::make_shared<const int>(0);
    std::weak_ptr<const int> held = token;
    _recoveryTimerId = TimerManager::AddTimeout(
        [this, held] {
            if (const auto live = held.lock(); live && live == _recoveryToken) RecoverAutomatically();
        },
        static_cast<float>(_recoveryTime), TimerTickType::RealTime);
    _recoveryToken = std::move(token);
    _data.LastRecoveryTicks = Engine::Clock::Now();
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
    _data.LastRecoveryTicks = Engine::Clock::Now();
    if (_data.Num <= _recoveryLimit) IncreaseNum(_recoveryNum);
    SaveData();
}

std::int64_t PowerManager::LeftCooldownSec() const {
    return _recoveryTime - (Engine::Clock::Now() - _data.LastRecoveryTicks) / Engine::TicksPerSecond;
}

std::string PowerManager::LeftCooldownTimeText() const {
    const std::int64_t s = std::max<std::int64_t>(LeftCooldownSec(), 0);
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
    return std::string(text) + "后<#c0401A>+1</color>";
}

// A cloud record is taken over like one loaded at start: its offline credit and countdown are
// worked out from its own LastRecoveryTicks (a countdown of the old record would not match it),
// then it is saved and announced so the power bar shows it at once.
void PowerManager::OnDownloadStorageEvent(const EventBase& /*e*/) {
    std::optional<PowerStoData> cloud = StorageHelper::GetCacheData<PowerStoData>(_stoKey);
    if (!cloud && !StorageHelper::IsPlayerChange()) return;
    // Another player without a record of his own starts from the default, as at his first start.
    _data = cloud ? *cloud : NewPlayerRecord();
    StopRecoveryCooldown();
    CheckAndStartRecoveryCooldown();
    SaveData();
    NotifyEvent();
}

} // namespace Quillfen
