// The player's switches, text size, tray mode, sound levels and window mode, stored under
// "Setting". A record read without a switch reads that switch as off, one without "TextSize"
// (written before text sizes existed) as normal text, one without "TrayMode" as the classic tray,
// one without a level at full level and one without "Fullscreen" in a window; the settings manager
// makes new records with every switch on. A level out of range or of the wrong type takes its
// default alone. Versions that do not know a key skip it, as every record skips keys it does not
// declare.
#pragma once

#include "foundation/RecordField.h"

#include <cstdint>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct SettingStoData {
    bool IsMusicOn = false;
    bool IsSoundOn = false;
    bool IsVibrateOn = false;
    std::int32_t TextSize = 0;   // Engine::TextSize: 0 normal, 1 large
    std::int32_t TrayMode = 0;   // Quillfen::TrayMode: 0 classic, 1 with decoys
    std::int32_t MusicVolume = MaxVolume;   // percent, beside the music switch
    std::int32_t SoundVolume = MaxVolume;   // percent, beside the sound switch
    bool Fullscreen = false;

    static constexpr std::int32_t MaxVolume = 100;

    static constexpr std::string_view FullName = "Quillfen.SettingStoData";
    static constexpr auto Fields() {
        return std::tuple{RecordField{"IsMusicOn", &SettingStoData::IsMusicOn},
                          RecordField{"IsSoundOn", &SettingStoData::IsSoundOn},
                          RecordField{"IsVibrateOn", &SettingStoData::IsVibrateOn},
                          RecordField{"TextSize", &SettingStoData::TextSize, 0, 1},
                          RecordField{"TrayMode", &SettingStoData::TrayMode, 0, 1},
                          AddedField("MusicVolume", &SettingStoData::MusicVolume, 0, MaxVolume),
                          AddedField("SoundVolume", &SettingStoData::SoundVolume, 0, MaxVolume),
                          AddedField("Fullscreen", &SettingStoData::Fullscreen)};
    }

    bool operator==(const SettingStoData&) const = default;
};

} // namespace Quillfen
