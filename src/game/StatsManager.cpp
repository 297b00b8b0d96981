/*
 * Holds the play statistics in memory and decides when they are saved. Seconds pile up in _clock
 * through TimeBoard, which writes nothing; they reach _data only through KeepClock, as an
 * unfinished board's time, or through CountWin, as a win's. Loading or taking over a record tidies
 * it first and then rebuilds the clock from it.
 */
#include "game/StatsManager.h"

#include "storage/LocalStorageKeys.h"

#include <algorithm>
#include <cmath>

namespace Quillfen {

StatsManager::StatsManager() : StoredManager(LocalStorageKeys::StatsStoKey) {}

void StatsManager::LoadData() {
    LoadRecord();
    StatsWindow::Tidy(_data, TAG, "LoadData");
    ClockFromRecord();
}

void StatsManager::TakeRecord(std::optional<StatsStoData> cloud) {
    _data = cloud ? std::move(*cloud) : StatsStoData{};
    StatsWindow::Tidy(_data, TAG, "OnDownloadStorageEvent");
    ClockFromRecord();
    SaveData();
}

void StatsManager::ClockFromRecord() {
    // The reset comes first so that a clock from the record before never survives: with ClockLevel
    // 0 there is none. Otherwise 125 tenths go on from 12.5 seconds.
    _clock.reset();
    if (_data.ClockLevel >= 1) _clock = Clock{_data.ClockLevel, _data.ClockReplay, static_cast<double>(_data.ClockTenths) / 10};
}

void StatsManager::KeepClockIfMade() {
    if (StatsManager* made = Existing()) made->KeepClock();
}

void StatsManager::KeepClock() {
    StatsStoData kept = _data;
    kept.ClockLevel = _clock ? _clock->level : 0;
    kept.ClockReplay = _clock && _clock->replay;
    // Whole tenths, rounded down, so that keeping the same clock twice changes nothing.
    kept.ClockTenths = _clock ? static_cast<std::int64_t>(std::min(_clock->seconds * 10, 1e15)) : 0;
    if (kept == _data) return;
    _data = std::move(kept);
    SaveData();
}

void StatsManager::TimeBoard(std::int32_t level, bool replay, double seconds) {
    if (!_clock || _clock->level != level || _clock->replay != replay) _clock = Clock{level, replay, 0};
    if (std::isfinite(seconds) && seconds > 0) _clock->seconds += seconds;
}

double StatsManager::BoardSeconds(std::int32_t level, bool replay) const {
    return _clock && _clock->level == level && _clock->replay == replay ? _clock->seconds : 0;
}

void StatsManager::CountDaily(std::int32_t wrongPlacements, std::int32_t hints) {
    const StatsStoData before = _data;
    StatsWindow::CountPlacements(_data, wrongPlacements, hints);
    if (!(_data == before)) SaveData();
}

void StatsManager::CountWin(std::int32_t level, bool replay, std::int32_t wrongPlacements, std::int32_t hints) {
    StatsWindow::CountWin(_data, level, BoardSeconds(level, replay), wrongPlacements, hints);
    // Only now, since BoardSeconds above reads the clock. The kept fields are cleared before the
    // save too, or the next start would give the finished board's time back to its clock.
    _clock.reset();
    _data.ClockLevel = 0;
    _data.ClockReplay = false;
    _data.ClockTenths = 0;
    SaveData();
}

} // namespace Quillfen
