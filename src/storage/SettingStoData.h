// The player's three switches, stored under "Setting". A record read without a key reads that
// switch as off; the settings manager makes new records with every switch on.
#pragma once

#include "foundation/RecordField.h"

#include <string_view>
#include <tuple>

namespace Quillfen {

struct SettingStoData {
    bool IsMusicOn = false;
    bool IsSoundOn = false;
    bool IsVibrateOn = false;

    static constexpr std::string_view FullName = "Quillfen.SettingStoData";
    static constexpr auto Fields() {
        return std::tuple{RecordField{"IsMusicOn", &SettingStoData::IsMusicOn},
                          RecordField{"IsSoundOn", &SettingStoData::IsSoundOn},
                          RecordField{"IsVibrateOn", &SettingStoData::IsVibrateOn}};
    }

    bool operator==(const SettingStoData&) const = default;
};

} // namespace Quillfen
