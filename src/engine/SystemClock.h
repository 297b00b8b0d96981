// The device's local wall clock, read from the operating system.
#pragma once

#include "engine/WallClock.h"

namespace Quillfen::Engine {

class SystemClock final : public WallClock {
public:
    Ticks NowTicks() const override;
};

} // namespace Quillfen::Engine
