// The stored play-time record "TimerStorageData": logins, play time over all runs and today,
// days played and time spent away. All ticks; a new record is all 0.
#pragma once

#include "foundation/RecordField.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct TimerStorageData {
    std::int64_t TotalTicks = 0;        // game-clock play time over all runs
    std::int64_t LastTicks = 0;         // wall clock at the last frame
    std::int64_t TodayTotalTicks = 0;   // game-clock play time since the current day was first seen
    std::int64_t OfflineTicks = 0;      // wall-clock time between runs, added up
    std::int32_t TotalDays = 0;         // day changes seen while playing (1 after the first frame)
    std::int32_t LastDay = 0;           // day of the year (1 to 366) of the last frame
    std::int32_t LoginCount = 0;

    static constexpr std::string_view FullName = "Quillfen.TimerStorageData";
    static constexpr auto Fields() {
        // Times and counts only grow from 0: a negative one was never written by the game.
        constexpr std::int64_t Big = std::numeric_limits<std::int64_t>::max();
        constexpr std::int64_t BigInt = std::numeric_limits<std::int32_t>::max();
        return std::tuple{RecordField{"TotalTicks", &TimerStorageData::TotalTicks, 0, Big},
                          RecordField{"LastTicks", &TimerStorageData::LastTicks, 0, Big},
                          RecordField{"TodayTotalTicks", &TimerStorageData::TodayTotalTicks, 0, Big},
                          RecordField{"OfflineTicks", &TimerStorageData::OfflineTicks, 0, Big},
                          RecordField{"TotalDays", &TimerStorageData::TotalDays, 0, BigInt},
                          RecordField{"LastDay", &TimerStorageData::LastDay, 0, 366},
                          RecordField{"LoginCount", &TimerStorageData::LoginCount, 0, BigInt}};
    }

    friend bool operator==(const TimerStorageData&, const TimerStorageData&) = default;
};

} // namespace Quillfen
