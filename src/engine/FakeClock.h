// A wall clock that moves only when told: tests and the headless driver's --now.
#pragma once

#include "engine/WallClock.h"

namespace Quillfen::Engine {

class FakeClock final : public WallClock {
public:
    explicit FakeClock(Ticks start = 0) : _now(start) {}
    Ticks NowTicks() const override { return _now; }
    void SetTicks(Ticks ticks) { _now = ticks; }
    void AdvanceTicks(Ticks ticks) { _now += ticks; }
    void AdvanceSeconds(double seconds) { _now += SecondsToTicks(seconds); }

private:
    Ticks _now;
};

} // namespace Quillfen::Engine
