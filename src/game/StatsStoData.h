// The stored record of how the player plays ("Stats"), counted from the wins since it was first
// kept: the boards won (levels and replays), the hints and wrong placements those boards took,
// and of the latest wins (StatsWindow::Size of them) the seconds on the board and the level, both
// keyed by the win's number (1 for the first win counted) in decimal; and the time so far of a
// board left unfinished, so that it goes on at the next start. Absent in older records: empty. Entries that do not pair up or whose key is no win number are left out by StatsManager.
#pragma once

#include "foundation/RecordField.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct StatsStoData {
    std::int32_t BoardsWon = 0;
    std::int64_t HintsUsed = 0;
    std::int64_t WrongPlacements = 0;
    std::map<std::string, std::int32_t> RecentSeconds;   // win number -> whole seconds on its board
    std::map<std::string, std::int32_t> RecentLevels;    // win number -> the level won
    std::int32_t ClockLevel = 0;                          // the unfinished board's level; 0: none
    bool ClockReplay = false;                             // it is a passed level played again
    std::int64_t ClockTenths = 0;                         // its time so far, in tenths of a second

    static constexpr std::string_view FullName = "Quillfen.StatsStoData";
    static constexpr auto Fields() {
        constexpr std::int64_t BigInt = std::numeric_limits<std::int32_t>::max();
        constexpr std::int64_t BigCount = std::numeric_limits<std::int64_t>::max();
        return std::tuple{RecordField{"BoardsWon", &StatsStoData::BoardsWon, 0, BigInt},
                          RecordField{"HintsUsed", &StatsStoData::HintsUsed, 0, BigCount},
                          RecordField{"WrongPlacements", &StatsStoData::WrongPlacements, 0, BigCount},
                          RecordField{"RecentSeconds", &StatsStoData::RecentSeconds, 0, BigInt},
                          RecordField{"RecentLevels", &StatsStoData::RecentLevels, 1, BigInt},
                          AddedField("ClockLevel", &StatsStoData::ClockLevel, 0, BigInt),
                          AddedField("ClockReplay", &StatsStoData::ClockReplay),
                          AddedField("ClockTenths", &StatsStoData::ClockTenths, 0, BigCount)};
    }

    friend bool operator==(const StatsStoData&, const StatsStoData&) = default;
};

} // namespace Quillfen
