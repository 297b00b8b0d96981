// A wall clock that moves only when told: tests and the headless driver's --now. It stops at
// MaxTicks (and at 0 going back), so frames never carry it past the last date.
#pragma once

#include "engine/WallClock.h"

namespace Quillfen::Engine {

class FakeClock final : public WallClock {
public:
    explicit FakeClock(Ticks start = 0) : _now(ClampTicks(start)) {}
    Ticks NowTicks() const override { return _now; }
    void SetTicks(Ticks ticks) { _now = ClampTicks(ticks); }
    void AdvanceTicks(Ticks ticks) { _now = AddTicksClamped(_now, ticks); }
    void AdvanceSeconds(double seconds) {
        // Bounded before the conversion: a double past the range of ticks has no tick count.
        const double most = static_cast<double>(MaxTicks) / TicksPerSecond;
        if (seconds == seconds) AdvanceTicks(SecondsToTicks(seconds > most ? most : seconds < -most ? -most : seconds));
    }

private:
    Ticks _now;
};

} // namespace Quillfen::Engine
