// The stored play-time record "TimerStorageData": logins, play time over all runs and today,
// days played and time spent away. All ticks; a new record is all 0.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Quillfen {

struct TimerStorageData {
    std::int64_t TotalTicks = 0;        // game-clock play time over all runs
    std::int64_t LastTicks = 0;         // wall clock at the last frame
    std::int64_t TodayTotalTicks = 0;   // game-clock play time since the current day was first seen
    std::int64_t OfflineTicks = 0;      // wall-clock time between runs, added up
    std::int32_t TotalDays = 0;         // day changes seen while playing (1 after the first frame)
    std::int32_t LastDay = 0;           // day of the year (1 to 366) of the last frame
    std::int32_t LoginCount = 0;

    friend bool operator==(const TimerStorageData&, const TimerStorageData&) = default;
};

void to_json(nlohmann::ordered_json& j, const TimerStorageData& d);
void from_json(const nlohmann::ordered_json& j, TimerStorageData& d);   // unknown keys skipped, missing or mistyped left

} // namespace Quillfen
