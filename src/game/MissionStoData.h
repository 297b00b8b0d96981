// The stored mission record ("Question"): the level in play, the alternative question that
// replaced its main question (0: none), the board's answer state and the alternatives drawn.
#pragma once

#include "foundation/RecordField.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct MissionStoData {
    std::int32_t CurrentLevel = 1;
    std::int32_t AlterId = 0;
    std::map<std::string, std::int32_t> AnswerStateDict;   // blank cell index -> candidate (its home cell index)
    std::map<std::string, std::int32_t> AlterStateDict;    // alternative question Id -> 1

    static constexpr std::string_view FullName = "Quillfen.MissionStoData";
    static constexpr auto Fields() {
        // Levels start at 1 and alternative Ids are positive; an answer entry the board cannot use
        // is dropped by the board, not by the reader, so that the level itself is never lost.
        constexpr std::int64_t BigInt = std::numeric_limits<std::int32_t>::max();
        return std::tuple{RecordField{"CurrentLevel", &MissionStoData::CurrentLevel, 1, BigInt},
                          RecordField{"AlterId", &MissionStoData::AlterId, 0, BigInt},
                          RecordField{"AnswerStateDict", &MissionStoData::AnswerStateDict},
                          RecordField{"AlterStateDict", &MissionStoData::AlterStateDict}};
    }

    friend bool operator==(const MissionStoData&, const MissionStoData&) = default;
};

} // namespace Quillfen
