// The background music the game plays, by code; AudioManager's music table maps each to its clip.
#pragma once

#include <cstdint>
#include <string>

namespace Quillfen {

enum class AudioMusicCode : std::int32_t {
    None = 0,
    Bgm1 = 1,
};

std::string ToString(AudioMusicCode code);   // the enumerator's name, or the number for other values

} // namespace Quillfen
