// The clock a timer counts on: the game clock (scaled frame time) or the local wall clock.
#pragma once

#include <cstdint>

namespace Quillfen {

enum class TimerTickType : std::int32_t {
    GameTick = 0,   // seconds of scaled frame time; stands still while the time scale is 0
    RealTime = 1,   // ticks of the local wall clock; keeps going while the game is away
};

} // namespace Quillfen
