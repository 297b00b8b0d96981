/*
 * Turns audio codes into readable text by using the code's number as an index into a list of
 * names.
 */
#include "audio/AudioMusicCode.h"
#include "audio/AudioSoundCode.h"

#include <array>
#include <string_view>

namespace Quillfen {

// These names serve for display and are not clip names: code 7 gives "point_get", while its clip
// is "PointGet".
std::string ToString(AudioSoundCode code) {
    static constexpr std::array<std::string_view, 10> names = {
        "None", "Click", "Right", "Wrong", "Win", "Upgrade", "RedComing", "point_get", "LotteryTick", "Wheel"};
    const auto i = static_cast<std::int32_t>(code);
    // A code outside the list, negative ones included, comes back as its number.
    return i >= 0 && i < static_cast<std::int32_t>(names.size()) ? std::string(names[i]) : std::to_string(i);
}

std::string ToString(AudioMusicCode code) {
    static constexpr std::array<std::string_view, 2> names = {"None", "Bgm1"};
    const auto i = static_cast<std::int32_t>(code);
    return i >= 0 && i < static_cast<std::int32_t>(names.size()) ? std::string(names[i]) : std::to_string(i);
}

} // namespace Quillfen
