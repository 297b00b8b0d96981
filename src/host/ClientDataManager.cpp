#include "host/ClientDataManager.h"

#include "engine/ResetRegistry.h"
#include "foundation/CoroutineExecuter.h"
#include "foundation/EventManager.h"
#include "foundation/ZLog.h"
#include "storage/LocalStorageKeys.h"
#include "storage/StorageHelper.h"

#include <cstdint>
#include <limits>

namespace Quillfen {

std::unique_ptr<ClientDataManager> ClientDataManager::s_instance;

ClientDataManager& ClientDataManager::Instance() {
    if (!s_instance) {
        s_instance.reset(new ClientDataManager());
        // Added after the bus it subscribes to, so it resets (and unsubscribes) before the bus does.
        Engine::ResetRegistry::Add(&s_instance, &ClientDataManager::ResetForTest);
        s_instance->LoadData();
        CoroutineExecuter::Instance().StartRoutine(FollowTheDayEachFrame(s_instance->_life));
    }
    return *s_instance;
}

void ClientDataManager::ResetForTest() { s_instance.reset(); }

ClientDataManager::ClientDataManager() : _stoKey(LocalStorageKeys::RedStoKey) {
    EventManager::Subscribe<StorageHelper::DownloadStorageEvent>(
        EventHandler::Of(this, &ClientDataManager::OnDownloadStorageEvent));
}

ClientDataManager::~ClientDataManager() {
    EventManager::UnSubscribe<StorageHelper::DownloadStorageEvent>(
        EventHandler::Of(this, &ClientDataManager::OnDownloadStorageEvent));
}

void ClientDataManager::LoadData() {
    if (auto stored = StorageHelper::Load<RedStoData>(_stoKey)) {
        _data = *stored;
    } else {
        _data = RedStoData{};
        _data.UpdateLastTicks();
    }
    CheckDay();
}

// Clearing the daily counts also moves the stamp to today, so a later start on the same day
// keeps them; at a start, like the counts, the stamp reaches storage with the next change.
bool ClientDataManager::CheckDay() {
    const Engine::Ticks now = Engine::Clock::Now();
    _day = Engine::StartOfDay(now);
    if (_data.LastUpdateTicks >= _day) return false;
    _data.ReceiveRpNum = 0;
    _data.SkyRpNum = 0;
    _data.LastUpdateTicks = now;
    return true;
}

// A clock set back only moves the day seen; counts clear when a later day than that comes.
void ClientDataManager::FollowTheDay() {
    const Engine::Ticks today = Engine::StartOfDay(Engine::Clock::Now());
    if (today == _day) return;
    if (today < _day) {
        _day = today;
        return;
    }
    if (CheckDay()) {
        ZLog::D(TAG, "a new day: today's receive and sky red packets count from 0");
        Changed();
    }
}

int ClientDataManager::ReceiveRpNum() {
    FollowTheDay();
    return _data.ReceiveRpNum;
}

int ClientDataManager::SkyRpNum() {
    FollowTheDay();
    return _data.SkyRpNum;
}

// Also while no counter is read, so that what the day brings back is shown when it turns.
Engine::Routine ClientDataManager::FollowTheDayEachFrame(std::weak_ptr<void> life) {
    for (;;) {
        co_await Engine::NextFrame();
        if (life.expired() || !s_instance) co_return;
        s_instance->FollowTheDay();
    }
}

void ClientDataManager::SaveData() { StorageHelper::Save(_stoKey, _data); }

void ClientDataManager::NotifyEvent() { RedDataChangeEvent::NotifyEvent(); }

void ClientDataManager::Changed() {
    SaveData();
    NotifyEvent();
}

void ClientDataManager::IncMissionRpNum() {
    // Compared before adding, so a stored count past the range cannot overflow.
    _data.MissionRpNum = _data.MissionRpNum < MaxMissionRpNum ? _data.MissionRpNum + 1 : MaxMissionRpNum;
    Changed();
}

void ClientDataManager::DecMissionRpNum() {
    _data.MissionRpNum = _data.MissionRpNum > 0 ? _data.MissionRpNum - 1 : 0;
    Changed();
}

void ClientDataManager::IncSkyRpNum() {
    FollowTheDay();
    if (_data.SkyRpNum < std::numeric_limits<std::int32_t>::max()) ++_data.SkyRpNum;
    Changed();
}

void ClientDataManager::IncReceiveRpNum() {
    FollowTheDay();
    if (_data.ReceiveRpNum < std::numeric_limits<std::int32_t>::max()) ++_data.ReceiveRpNum;
    Changed();
}

void ClientDataManager::OnDownloadStorageEvent(const EventBase& /*e*/) {
    if (auto cloud = StorageHelper::GetCacheData<RedStoData>(_stoKey)) {
        _data = *cloud;
        SaveData();
    } else if (StorageHelper::IsPlayerChange()) {
        LoadData();   // another player without counters of his own starts afresh
        SaveData();
    }
}

} // namespace Quillfen
