// The stored record of the daily boards ("Daily"): every date whose board was won with the most
// stars a win of it earned (the calendar's marks), the dates whose board was won on that very
// date (the streak's days), and the current and best streak they give. The dates are the truth:
// DailyManager corrects the streaks and drops what no date can be on every load.
#pragma once

#include "foundation/RecordField.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct DailyStoData {
    std::map<std::string, std::int32_t> SolvedDict;   // "2027-01-03" -> best stars, 1-3
    std::map<std::string, std::int32_t> OnDayDict;    // "2027-01-03" -> 1: won on that date
    std::int32_t CurrentStreak = 0;                   // consecutive dates won on their day, up to today
    std::int32_t BestStreak = 0;

    static constexpr std::string_view FullName = "Quillfen.DailyStoData";
    static constexpr auto Fields() {
        constexpr std::int64_t BigInt = std::numeric_limits<std::int32_t>::max();
        return std::tuple{AddedField("SolvedDict", &DailyStoData::SolvedDict, 1, 3),
                          AddedField("OnDayDict", &DailyStoData::OnDayDict, 1, 1),
                          AddedField("CurrentStreak", &DailyStoData::CurrentStreak, 0, BigInt),
                          AddedField("BestStreak", &DailyStoData::BestStreak, 0, BigInt)};
    }

    friend bool operator==(const DailyStoData&, const DailyStoData&) = default;
};

} // namespace Quillfen
