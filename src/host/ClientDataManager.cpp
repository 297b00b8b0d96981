#include "host/ClientDataManager.h"

#include "foundation/CoroutineExecuter.h"
#include "foundation/ZLog.h"
#include "storage/LocalStorageKeys.h"

#include <cstdint>
#include <limits>

namespace Quillfen {

ClientDataManager::ClientDataManager() : StoredManager(LocalStorageKeys::RedStoKey) {}

void ClientDataManager::Made() { CoroutineExecuter::Instance().StartRoutine(FollowTheDayEachFrame(_life)); }

RedStoData ClientDataManager::NewRecord() const {
    RedStoData record;
    record.UpdateLastTicks();
    return record;
}

void ClientDataManager::LoadData() {
    LoadRecord();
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
        ClientDataManager* counters = Existing();
        if (life.expired() || !counters) co_return;
        counters->FollowTheDay();
    }
}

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

void ClientDataManager::TakeRecord(std::optional<RedStoData> cloud) {
    if (cloud) {
        _data = *cloud;
    } else {
        _data = NewRecord();
        CheckDay();
    }
    SaveData();
}

} // namespace Quillfen
