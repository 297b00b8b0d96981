// A local calendar date for the daily board, as a day number (days since 0001-01-01) and as the
// text the daily record keys it by ("2027-01-03"). The board of a date is taken from the daily
// table by the days since FirstDate, wrapping; a date before it plays the first board. Pure
// arithmetic: the caller passes the clock's ticks.
#pragma once

#include "engine/WallClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

struct DailyDate {
    std::int64_t day = 0;   // days since 0001-01-01, which is day 0

    static constexpr std::string_view FirstDateText = "2027-01-01";   // the day of the first board

    static DailyDate Of(Engine::Ticks ticks);   // the local date of a clock reading
    static DailyDate First();
    static DailyDate FromYmd(int year, int month, int day);   // no check: the caller's date is real
    // The date a text names: "YYYY-MM-DD", or with fewer digits in month and day ("2027-1-3"); none
    // for anything else (a sign, spaces, a day the month lacks, a year outside 1-9999).
    [[nodiscard]] static std::optional<DailyDate> Parse(std::string_view text);

    std::string Text() const;   // "2027-01-03", the form the record keeps
    int Year() const;
    int Month() const;
    int DayOfMonth() const;
    int Weekday() const;   // 0 Monday .. 6 Sunday
    static int DaysInMonth(int year, int month);

    DailyDate Plus(std::int64_t days) const { return {day + days}; }
    // Row index (0-based) of the daily table for this date among `rows` (at least 1).
    std::int64_t BoardIndex(std::int64_t rows) const;

    auto operator<=>(const DailyDate&) const = default;
};

} // namespace Quillfen
