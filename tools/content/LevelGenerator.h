// Builds crossword boards of idioms for the question tables. Owns a seeded random source and a
// count of how often each idiom has been used, so that one seed always yields the same tables
// and the boards spread over the whole list; the main levels are made in order, each idiom kept
// off the levels too soon after the last that showed it. Decoys are drawn from a second stream of
// the same seed, so that they never change the boards. Reads nothing but the idiom list it is given.
#pragma once

#include "BoardRules.h"
#include "DeterministicRandom.h"
#include "IdiomList.h"
#include "LevelBands.h"
#include "QuestionRow.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quillfen::Content {

// How hard one board is.
struct Difficulty {
    int idioms = 2;                  // idioms the board crosses
    int blanks = 2;                  // cells left blank (capped by the tray)
    int minVisiblePerIdiom = 2;      // characters of every idiom that stay shown
    int crossingBlankPermille = 0;   // chance that a blank falls on a shared cell, which two idioms need
    int innerCrossingPermille = 0;   // chance that a new idiom must cross on its 2nd or 3rd character
    int decoys = 0;                  // characters the harder tray adds beside the blanks' own (capped by it)
    BoardLimits limits;              // the grades it may draw and whether readings may clash on a crossing
};

// What the generator threw away on the way to its tables.
struct GenerationStats {
    int boards = 0;                                  // boards made
    int rejected = 0;                                // boards built but failing a rule of BoardRules
    std::array<int, kBoardRuleCount> byRule = {};    // per rule, boards failing it (one board may fail several)
    int decoys = 0;                                  // decoys written beside the boards
    int shortOfDecoys = 0;                           // boards given fewer decoys than their place asks
};

class LevelGenerator {
public:
    LevelGenerator(const IdiomList& idioms, uint32_t seed);

    // Difficulty rises with the level: more idioms, more blanks, blanks on shared cells and
    // crossings inside the idioms rather than at their ends, and more decoys.
    static Difficulty ForLevel(int level);
    // The decoys a board of the level carries: 1 up to level 20, 2 up to 60, 3 to 4 up to 150,
    // then 4 to 6, rising across each span.
    static int DecoysForLevel(int level);
    // Alternative questions replace a board the player got stuck on: the bands take turns, and an
    // alternative board keeps the strictest limits of its band, since it may stand in for any level of it.
    static Difficulty ForAlternative(int index);
    // The daily boards (one a day) take turns between the bands of known idioms, each board as hard
    // as a level spread over its band, with that level's decoys and the band's strictest limits.
    static Difficulty ForDaily(int index);

    // One board with the given id; nothing when the list cannot give such a board. A main level's
    // board (`mainLevel`, its id) leaves out the idioms that main levels made before it showed
    // fewer than BoardRules::RepeatSpacing levels back, and counts as their last showing.
    std::optional<QuestionRow> MakeBoard(int id, const Difficulty& difficulty, bool mainLevel = false);
    // Rows 1..count of the main table, level i played by row i; throws std::runtime_error when a
    // board cannot be made.
    std::vector<QuestionRow> MakeMainTable(int count);
    // Rows 1..count of the alternative table.
    std::vector<QuestionRow> MakeAltTable(int count);
    // Rows 1..count of the daily table, day i played by row i; an idiom stays off the days too
    // soon after the last that showed it, as on the main levels. A generator of its own seed makes
    // it, so that the level tables stay as they are.
    std::vector<QuestionRow> MakeDailyTable(int count);

    const GenerationStats& Stats() const { return _stats; }

private:
    struct Placement {
        int idiom = 0;
        bool across = true;
        int x = 0;   // first character's cell
        int y = 0;
    };
    struct Candidate {
        Placement placement;
        int crossingPosition = 0;   // which character of the new idiom lies on the shared cell
    };

    QuestionRow MakeOrThrow(int id, const Difficulty& difficulty, bool mainLevel);
    void Clear();
    bool Fits(const Placement& p) const;
    void Place(const Placement& p);
    bool Extend(const Difficulty& difficulty);
    std::optional<int> PickFirstIdiom(Grade hardest);
    // Whether the main level being made may not show the idiom: a level shortly before it did.
    bool TooSoon(int idiom) const;
    std::vector<int> PickBlanks(const Difficulty& difficulty);
    QuestionRow BuildRow(int id, const std::vector<int>& blanks) const;
    // Characters that look right for the blanks but never complete a second fill and stand on no cell.
    std::vector<std::string> PickDecoys(const std::vector<BoardCell>& cells, const std::vector<BoardWord>& words,
                                        const std::vector<int>& blanks, const Difficulty& difficulty);

    static std::pair<int, int> CellOf(const Placement& p, int k) {
        return p.across ? std::make_pair(p.x + k, p.y) : std::make_pair(p.x, p.y - k);
    }
    int& GridAt(int x, int y) { return _grid[static_cast<size_t>(y * 9 + x)]; }
    int GridAt(int x, int y) const;

    const IdiomList& _idioms;
    BoardRules _rules;
    DeterministicRandom _random;
    DeterministicRandom _decoyRandom;   // decoys only, so that the boards are those of the seed with or without them
    GenerationStats _stats;
    std::array<std::vector<int>, 3> _upToGrade;                       // per grade, the idioms at most that hard
    std::vector<int> _useCount;                                       // per idiom, over all boards made
    std::vector<int> _lastMainLevel;                                  // per idiom, 0 while no main level showed it
    int _mainLevel = 0;                                               // the main level being made, 0 for others
    std::map<std::string, std::vector<std::pair<int, int>>> _byChar;  // character → (idiom, position)

    // The board being built.
    std::vector<int> _grid;                 // cell index per grid position, −1 when empty
    std::vector<std::pair<int, int>> _cellPos;
    std::vector<std::string> _cellWord;
    std::vector<std::vector<int>> _cellIdioms;  // per cell, indexes into _placed
    std::vector<Placement> _placed;
};

}  // namespace Quillfen::Content
