/*
 * Converts between day numbers, calendar fields and the record's text, leaving the calendar
 * arithmetic to the engine's tick functions. Parse checks the shape and ranges of a text before it
 * calls FromYmd, which goes through Of just as a clock reading does. The field getters and Text go
 * the other way, turning the day number back into ticks. BoardIndex counts from First.
 */
#include "game/DailyDate.h"

#include <charconv>

namespace Quillfen {

DailyDate DailyDate::Of(Engine::Ticks ticks) {
    return {Engine::StartOfDay(Engine::ClampTicks(ticks)) / Engine::TicksPerDay};
}

DailyDate DailyDate::FromYmd(int year, int month, int day) {
    return Of(Engine::TicksFromDateTime({year, month, day, 0, 0, 0}));
}

DailyDate DailyDate::First() {
    // Parsed on the first call and then reused; the dereference relies on FirstDateText naming a
    // real date.
    static const DailyDate first = *Parse(FirstDateText);
    return first;
}

int DailyDate::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1-12 gives 0 days instead of an index outside the table.
    if (month < 1 || month > 12) return 0;
    // So February has 29 days in 2000 and 2028 but 28 in 2100.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<DailyDate> DailyDate::Parse(std::string_view text) {
    int parts[3] = {};
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != '-') return std::nullopt;
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        // Up to four digits for the year, two for month and day.
        const std::size_t digits = at - start;
        // With at most four digits the value cannot overflow an int, so the result of from_chars
        // needs no check.
        if (digits == 0 || digits > (i == 0 ? 4u : 2u)) return std::nullopt;
        std::from_chars(text.data() + start, text.data() + at, parts[i]);
    }
    if (at != text.size()) return std::nullopt;
    const int year = parts[0], month = parts[1], day = parts[2];
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    return FromYmd(year, month, day);
}

std::string DailyDate::Text() const {
    const Engine::LocalDateTime dt = Engine::DateTimeFromTicks(day * Engine::TicksPerDay);
    char buffer[16];
    const auto two = [&](char* out, int v) {
        out[0] = static_cast<char>('0' + v / 10);
        out[1] = static_cast<char>('0' + v % 10);
    };
    buffer[0] = static_cast<char>('0' + dt.year / 1000);
    buffer[1] = static_cast<char>('0' + dt.year / 100 % 10);
    two(buffer + 2, dt.year % 100);
    buffer[4] = '-';
    two(buffer + 5, dt.month);
    buffer[7] = '-';
    two(buffer + 8, dt.day);
    return std::string(buffer, 10);
}

int DailyDate::Year() const { return Engine::DateTimeFromTicks(day * Engine::TicksPerDay).year; }
int DailyDate::Month() const { return Engine::DateTimeFromTicks(day * Engine::TicksPerDay).month; }
int DailyDate::DayOfMonth() const { return Engine::DateTimeFromTicks(day * Engine::TicksPerDay).day; }

// 0001-01-01 was a Monday in the proleptic Gregorian calendar.
int DailyDate::Weekday() const { return static_cast<int>(day % 7); }

std::int64_t DailyDate::BoardIndex(std::int64_t rows) const {
    // Keeps the remainder below from dividing by zero.
    if (rows < 1) return 0;
    const std::int64_t since = day - First().day;
    // With 10 rows, 2027-01-13 is 12 days after the first date and takes row 2.
    return since < 0 ? 0 : since % rows;
}

} // namespace Quillfen
