// The local wall clock in ticks: 100-nanosecond steps since 0001-01-01 00:00 local time.
// The game reads it through Clock::Now(); play uses SystemClock, tests and the driver a FakeClock.
#pragma once

#include <cstdint>
#include <memory>

namespace Quillfen::Engine {

using Ticks = std::int64_t;

inline constexpr Ticks TicksPerSecond = 10'000'000;
inline constexpr Ticks TicksPerDay = TicksPerSecond * 86'400;

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual Ticks NowTicks() const = 0;   // local time now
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
    static Ticks Now();
    static WallClock& Current();
    static void Install(std::shared_ptr<WallClock> clock);   // null restores the system clock
};

} // namespace Quillfen::Engine
