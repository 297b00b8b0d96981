// The difficulty bands of the main levels: where each starts, how many idioms its boards cross and
// how unfamiliar their idioms may be. The generator builds to them and the checker holds the
// tables to them. An alternative board belongs to the band whose boards cross as many idioms as it
// does, so the game can swap a board for one of the same band by its Idiom count alone.
#pragma once

#include "IdiomList.h"

#include <array>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>

namespace Quillfen::Content {

// What a board of a given place may hold.
struct BoardLimits {
    Grade hardest = Grade::Rare;    // the least familiar grade allowed
    bool readingCrossings = true;   // whether two idioms may cross on a character they read differently
    std::string place;              // "level 17", for messages
};

struct LevelBand {
    int firstLevel;
    int idioms;
    Grade hardest;
};

class LevelBands {
public:
    // Early levels read without a trap: a crossing character read two ways waits until after this one.
    static constexpr int LastLevelWithoutReadingCrossings = 60;

    static constexpr std::array<LevelBand, 5> All = {{
        {1, 2, Grade::Common},
        {16, 3, Grade::Common},
        {51, 4, Grade::Known},
        {111, 5, Grade::Known},
        {191, 6, Grade::Rare},
    }};

    // The band a main level (its question's Id) lies in; levels below 1 count as the first.
    static size_t Of(int level) {
        size_t b = 0;
        while (b + 1 < All.size() && level >= All[b + 1].firstLevel) ++b;
        return b;
    }
    // The bands the daily boards take turns in: those whose hardest grade is Known.
    static bool IsDailyBand(size_t band) { return All[band].hardest == Grade::Known; }
    // The band whose boards cross `idioms` idioms.
    static std::optional<size_t> OfIdiomCount(int idioms) {
        for (size_t b = 0; b < All.size(); ++b) {
            if (All[b].idioms == idioms) return b;
        }
        return std::nullopt;
    }
    static int LastLevel(size_t band) { return band + 1 < All.size() ? All[band + 1].firstLevel - 1 : INT_MAX; }
    // "band 2 (levels 16..50)"
    static std::string Name(size_t band) {
        const std::string last = band + 1 < All.size() ? std::to_string(LastLevel(band)) : "";
        return "band " + std::to_string(band + 1) + " (levels " + std::to_string(All[band].firstLevel) + ".." + last
               + ")";
    }

    static BoardLimits ForLevel(int level) {
        return {All[Of(level)].hardest, level > LastLevelWithoutReadingCrossings, "level " + std::to_string(level)};
    }
    // An alternative board may replace any level of its band, so it keeps the band's strictest limits.
    static BoardLimits ForBand(size_t band) {
        return {All[band].hardest, All[band].firstLevel > LastLevelWithoutReadingCrossings,
                "an alternative board of " + Name(band)};
    }
};

}  // namespace Quillfen::Content
