// The stored upgrade record ("Upgrade"): unlocked rows (normal and special), unlocked beauties with
// their box-award state, and the equipped beauty. Table ids are keyed in decimal.
#pragma once

#include "foundation/RecordField.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct UpgradeStoData {
    static constexpr std::int32_t BeautyUnlocked = 1;
    static constexpr std::int32_t BeautyAwardReceived = 2;

    std::map<std::string, std::int32_t> UnlockDict;         // upgrade id -> 1
    std::map<std::string, std::int32_t> SpeicalUnlockDict;  // upgrade id -> 1, unlocked specially
    std::map<std::string, std::int32_t> BeautyUnlockDict;   // beauty id -> 1 unlocked, 2 box award received
    std::int32_t CurrentBeautyId = 0;                       // equipped beauty, 0 = none

    static constexpr std::string_view FullName = "Quillfen.UpgradeStoData";
    static constexpr auto Fields() {
        // Only these values were ever written; an id is never negative.
        return std::tuple{RecordField{"UnlockDict", &UpgradeStoData::UnlockDict, 1, 1},
                          RecordField{"SpeicalUnlockDict", &UpgradeStoData::SpeicalUnlockDict, 1, 1},
                          RecordField{"BeautyUnlockDict", &UpgradeStoData::BeautyUnlockDict, BeautyUnlocked,
                                      BeautyAwardReceived},
                          RecordField{"CurrentBeautyId", &UpgradeStoData::CurrentBeautyId, 0,
                                      std::numeric_limits<std::int32_t>::max()}};
    }

    friend bool operator==(const UpgradeStoData&, const UpgradeStoData&) = default;
};

} // namespace Quillfen
