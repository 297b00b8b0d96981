// The player's three switches, stored under "Setting". A record read without a key reads that
// switch as off; the settings manager makes new records with every switch on.
#pragma once

#include <nlohmann/json.hpp>

namespace Quillfen {

struct SettingStoData {
    bool IsMusicOn = false;
    bool IsSoundOn = false;
    bool IsVibrateOn = false;

    bool operator==(const SettingStoData&) const = default;
};

void to_json(nlohmann::ordered_json& j, const SettingStoData& d);
void from_json(const nlohmann::ordered_json& j, SettingStoData& d);   // missing keys stay false

} // namespace Quillfen
