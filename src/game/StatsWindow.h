// The rules of the play statistics over a stats record, apart from storage: a win counted into it,
// the latest wins it keeps (the last Size, oldest first) and their average and best time. Pure
// functions of the record: StatsManager keeps it, the statistics screen and the driver read it.
#pragma once

#include "game/StatsStoData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen {

class StatsWindow {
public:
    StatsWindow() = delete;

    static constexpr std::size_t Size = 30;   // wins whose time is kept

    struct Play {
        std::int32_t win = 0;       // its number, 1 for the first win counted
        std::int32_t level = 0;
        std::int32_t seconds = 0;
        friend bool operator==(const Play&, const Play&) = default;
    };
    struct Times {
        std::size_t count = 0;       // wins the figures are of
        std::int32_t average = 0;    // whole seconds, rounded to the nearest
        std::int32_t best = 0;       // the shortest
        friend bool operator==(const Times&, const Times&) = default;
    };

    // The record after one more win of `level` that took `seconds` (rounded to whole ones, a
    // negative as none) and the wrong placements and hints counted for it; the oldest time goes
    // when more than Size are kept. Counts stop at their largest value instead of wrapping.
    static void CountWin(StatsStoData& record, std::int32_t level, double seconds, std::int32_t wrongPlacements,
                         std::int32_t hints);
    // Only the wrong placements and hints of a won board that is no level's (a daily board).
    static void CountPlacements(StatsStoData& record, std::int32_t wrongPlacements, std::int32_t hints);
    // The wins whose seconds and level are both kept, by number, the last Size of them.
    static std::vector<Play> Recent(const StatsStoData& record);
    static std::optional<Times> TimesOf(const std::vector<Play>& plays);   // none for no play

    // A key as the record writes a win number: plain decimal from 1; none otherwise.
    static std::optional<std::int32_t> WinNumberOf(const std::string& key);
    // Leaves out with a warning under tag what Recent could not use (keys that are no win
    // number, a time without its level or the other way round, all but the last Size) and
    // raises BoardsWon to the highest win kept, the times being the truth. True when it changed.
    static bool Tidy(StatsStoData& record, std::string_view tag, std::string_view step);
};

} // namespace Quillfen
