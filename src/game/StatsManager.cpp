#include "game/StatsManager.h"

#include "storage/LocalStorageKeys.h"

#include <cmath>

namespace Quillfen {

StatsManager::StatsManager() : StoredManager(LocalStorageKeys::StatsStoKey) {}

void StatsManager::LoadData() {
    LoadRecord();
    StatsWindow::Tidy(_data, TAG, "LoadData");
}

void StatsManager::TakeRecord(std::optional<StatsStoData> cloud) {
    _data = cloud ? std::move(*cloud) : StatsStoData{};
    StatsWindow::Tidy(_data, TAG, "OnDownloadStorageEvent");
    SaveData();
}

void StatsManager::TimeBoard(std::int32_t level, bool replay, double seconds) {
    if (!_clock || _clock->level != level || _clock->replay != replay) _clock = Clock{level, replay, 0};
    if (std::isfinite(seconds) && seconds > 0) _clock->seconds += seconds;
}

double StatsManager::BoardSeconds(std::int32_t level, bool replay) const {
    return _clock && _clock->level == level && _clock->replay == replay ? _clock->seconds : 0;
}

void StatsManager::CountWin(std::int32_t level, bool replay, std::int32_t wrongPlacements, std::int32_t hints) {
    StatsWindow::CountWin(_data, level, BoardSeconds(level, replay), wrongPlacements, hints);
    _clock.reset();
    SaveData();
}

} // namespace Quillfen
