#include "game/StarRule.h"

#include <gtest/gtest.h>

using Quillfen::StarRule;

namespace {

struct StarCase {
    int wrong, hints, stars;
};

// Three with neither; two with up to two wrong placements and no hint, or one hint and no wrong
// placement; one for anything more.
constexpr StarCase kCases[] = {
    {0, 0, 3},
    {1, 0, 2}, {2, 0, 2}, {0, 1, 2},
    {3, 0, 1}, {0, 2, 1}, {1, 1, 1}, {2, 1, 1}, {40, 7, 1},
    {-1, -1, 3},   // a caller's negative counts count as none
};

TEST(StarRule, StarsFollowTheWrongPlacementsAndHintsOfTheBoard) {
    for (const StarCase& c : kCases)
        EXPECT_EQ(StarRule::Earned(c.wrong, c.hints), c.stars) << c.wrong << " wrong, " << c.hints << " hints";
    static_assert(StarRule::Earned(0, 0) == StarRule::MaxStars);
}

} // namespace
