/*
 * Converts between ticks and calendar dates by way of a day count, and serves the current local
 * time from one replaceable clock. SystemClock breaks the system time into local date fields and
 * turns those into ticks, so the result follows the local time zone. Clock::Now clamps whatever
 * the installed clock returns.
 */
#include "engine/WallClock.h"

#include "engine/SystemClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace Quillfen::Engine {

namespace {

// Days from 0001-01-01 to y-m-d in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last, where it shifts no other month.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Month lengths from March on follow (153 * n + 2) / 5: 0 days before March, 31 before April,
    // 61 before May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysFrom0000_03_01 = era * 146097 + doe;
    return daysFrom0000_03_01 - 306;   // 0001-01-01 is day 306 after 0000-03-01
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days + 306;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096, plain
    // division would give year 400; the corrected 145999 gives 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::shared_ptr<WallClock>& Installed() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace

Ticks TicksFromDateTime(const LocalDateTime& dt) {
    const std::int64_t days = DaysFromCivil(dt.year, dt.month, dt.day);
    const std::int64_t seconds = days * 86'400 + dt.hour * 3600 + dt.minute * 60 + dt.second;
    return seconds * TicksPerSecond;
}

LocalDateTime DateTimeFromTicks(Ticks ticks) {
    std::int64_t days = ticks / TicksPerDay;
    std::int64_t rest = ticks % TicksPerDay;
    // Division truncates towards zero, so a negative count must borrow a day: -1 tick becomes day
    // -1 with its last tick left over.
    if (rest < 0) {
        rest += TicksPerDay;
        --days;
    }
    LocalDateTime dt;
    CivilFromDays(days, dt.year, dt.month, dt.day);
    const std::int64_t seconds = rest / TicksPerSecond;
    dt.hour = static_cast<int>(seconds / 3600);
    dt.minute = static_cast<int>(seconds / 60 % 60);
    dt.second = static_cast<int>(seconds % 60);
    return dt;
}

Ticks StartOfDay(Ticks ticks) {
    Ticks rest = ticks % TicksPerDay;
    if (rest < 0) rest += TicksPerDay;
    return ticks - rest;
}

double TicksToSeconds(Ticks ticks) { return static_cast<double>(ticks) / TicksPerSecond; }

Ticks SecondsToTicks(double seconds) { return static_cast<Ticks>(std::llround(seconds * TicksPerSecond)); }

Ticks SystemClock::NowTicks() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    // A system clock beyond the years a tm holds reads as the nearest end of the calendar.
    if (!localtime_r(&t, &local)) return t < 0 ? 0 : MaxTicks;
    LocalDateTime dt{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    // The tm holds whole seconds only, so the fraction is taken from the clock itself and added as
    // 100 ns ticks: 123456789 ns adds 1234567.
    const auto sub = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
    if (dt.year < 1) return 0;
    if (dt.year > 9999) return MaxTicks;
    return ClampTicks(TicksFromDateTime(dt) + (sub < 0 ? sub + 1'000'000'000 : sub) / 100);
}

Ticks Clock::Now() { return ClampTicks(Installed()->NowTicks()); }

// The reference does not keep the clock alive, so do not hold it across an Install.
WallClock& Clock::Current() { return *Installed(); }

void Clock::Install(std::shared_ptr<WallClock> clock) {
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

} // namespace Quillfen::Engine
