// The sound effects the game plays, by code; AudioManager's sound table maps each to its clip.
#pragma once

#include <cstdint>
#include <string>

namespace Quillfen {

enum class AudioSoundCode : std::int32_t {
    None = 0,
    Click = 1,
    Right = 2,
    Wrong = 3,
    Win = 4,
    Upgrade = 5,
    RedComing = 6,
    point_get = 7,
    LotteryTick = 8,
    Wheel = 9,
};

std::string ToString(AudioSoundCode code);   // the enumerator's name, or the number for other values

} // namespace Quillfen
