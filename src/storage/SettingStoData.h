// The player's switches, text size and tray mode, stored under "Setting". A record read without a
// switch reads that switch as off, one without "TextSize" (written before text sizes existed) as
// normal text, one without "TrayMode" as the classic tray; the settings manager makes new records
// with every switch on. Versions that know no text size or tray mode skip the key, as every record
// skips keys it does not declare.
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

    static constexpr std::string_view FullName = "Quillfen.SettingStoData";
    static constexpr auto Fields() {
        return std::tuple{RecordField{"IsMusicOn", &SettingStoData::IsMusicOn},
                          RecordField{"IsSoundOn", &SettingStoData::IsSoundOn},
                          RecordField{"IsVibrateOn", &SettingStoData::IsVibrateOn},
                          RecordField{"TextSize", &SettingStoData::TextSize, 0, 1},
                          RecordField{"TrayMode", &SettingStoData::TrayMode, 0, 1}};
    }

    bool operator==(const SettingStoData&) const = default;
};

} // namespace Quillfen
