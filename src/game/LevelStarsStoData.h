// The stored record of the best stars per level ("LevelStars"): the level in decimal -> the most
// stars a win of it earned, 0 to 3 (0: none counted). An entry whose stars are outside 0-3 is
// left out by the reader; one whose key is no level is left out by LevelStarsManager.
#pragma once

#include "foundation/RecordField.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct LevelStarsStoData {
    std::map<std::string, std::int32_t> StarsDict;   // level -> best stars

    static constexpr std::string_view FullName = "Quillfen.LevelStarsStoData";
    static constexpr auto Fields() { return std::tuple{RecordField{"StarsDict", &LevelStarsStoData::StarsDict, 0, 3}}; }

    friend bool operator==(const LevelStarsStoData&, const LevelStarsStoData&) = default;
};

} // namespace Quillfen
