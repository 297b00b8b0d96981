// The stored record of the idioms on boards the player has won ("IdiomCollection"): the idiom, its
// main form as the question rows name it -> how many won boards held it (1 or more). An entry whose
// count is below 1 is left out by the reader; one whose key is not four Han characters is left
// out by IdiomCollectionManager.
#pragma once

#include "foundation/RecordField.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct IdiomCollectionStoData {
    std::map<std::string, std::int32_t> WonDict;   // idiom -> boards won that held it

    static constexpr std::string_view FullName = "Quillfen.IdiomCollectionStoData";
    static constexpr auto Fields() {
        return std::tuple{RecordField{"WonDict", &IdiomCollectionStoData::WonDict, 1, std::numeric_limits<std::int32_t>::max()}};
    }

    friend bool operator==(const IdiomCollectionStoData&, const IdiomCollectionStoData&) = default;
};

} // namespace Quillfen
