// The local wall clock in ticks: 100-nanosecond steps since 0001-01-01 00:00 local time.
// The game reads it through Clock::Now(); play uses SystemClock, tests and the driver a FakeClock.
#pragma once

#include <cstdint>
#include <memory>

namespace Quillfen::Engine {

using Ticks = std::int64_t;

inline constexpr Ticks TicksPerSecond = 10'000'000;
inline constexpr Ticks TicksPerDay = TicksPerSecond * 86'400;
// 9999-12-31 23:59:59.9999999, the last tick a local date can show. No clock reads past it (nor
// before 0001-01-01), so every time a record stores is a date the next start can read.
inline constexpr Ticks MaxTicks = 3'155'378'975'999'999'999;

constexpr Ticks ClampTicks(Ticks ticks) { return ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks; }
// ticks + delta kept within 0…MaxTicks, without overflow whatever delta is.
constexpr Ticks AddTicksClamped(Ticks ticks, Ticks delta) {
    ticks = ClampTicks(ticks);
    if (delta > MaxTicks - ticks) return MaxTicks;
    if (delta < -ticks) return 0;
    return ticks + delta;
}

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual Ticks NowTicks() const = 0;   // local time now; Clock::Now() keeps it within 0…MaxTicks
};

// Calendar arithmetic on ticks (proleptic Gregorian, as the stored records use it).
struct LocalDateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

Ticks TicksFromDateTime(const LocalDateTime& dt);
LocalDateTime DateTimeFromTicks(Ticks ticks);
Ticks StartOfDay(Ticks ticks);                         // midnight of the same local day
double TicksToSeconds(Ticks ticks);
Ticks SecondsToTicks(double seconds);

// The clock the game reads; SystemClock until another is installed.
class Clock {
public:
    Clock() = delete;
    static Ticks Now();   // the installed clock's time, within 0…MaxTicks
    static WallClock& Current();
    static void Install(std::shared_ptr<WallClock> clock);   // null restores the system clock
};

} // namespace Quillfen::Engine
