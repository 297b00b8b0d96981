// How many stars a won board earns from the wrong placements and hints it took (over every board
// the level was played on until the win, a swapped one included): 3 with neither; 2 with at most
// two wrong placements and no hint, or with one hint and no wrong placement; 1 otherwise. A hint
// weighs as much as two wrong placements, so one hint beside any wrong placement is already 1.
#pragma once

#include <cstdint>

namespace Quillfen {

class StarRule {
public:
    StarRule() = delete;

    static constexpr std::int32_t MaxStars = 3;
    static constexpr std::int32_t MostWrongForTwo = 2;   // wrong placements two stars allow without a hint
    static constexpr std::int32_t MostHintsForTwo = 1;   // hints two stars allow without a wrong placement

    // Negative counts (a caller's mistake) count as none.
    static constexpr std::int32_t Earned(std::int32_t wrongPlacements, std::int32_t hints) {
        if (wrongPlacements <= 0 && hints <= 0) return 3;
        if (hints <= 0 && wrongPlacements <= MostWrongForTwo) return 2;
        if (wrongPlacements <= 0 && hints <= MostHintsForTwo) return 2;
        return 1;
    }
};

} // namespace Quillfen
