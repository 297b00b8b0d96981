// The rules that make a board fair to a player, beyond its shape: one fill only, no two twin
// idioms nor two near-synonyms, idioms as familiar as the board's place asks, no crossing on a
// character its two idioms read differently where the place forbids it; and across the main
// levels, no idiom met again too soon. The checker reports them for the shipped tables; the
// generator keeps to them. Reads only the idiom list.
#pragma once

#include "BoardWords.h"
#include "IdiomList.h"
#include "LevelBands.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen::Content {

enum class BoardRule { Grade, Twins, Reading, OneFill, NearSynonyms };
constexpr size_t kBoardRuleCount = 5;

struct BoardProblem {
    BoardRule rule;
    std::string reason;
};

class BoardRules {
public:
    explicit BoardRules(const IdiomList& idioms) : _idioms(idioms) {}

    // Two main levels that show one idiom lie at least this many levels apart, so that a player
    // meets an idiom again only once it is no longer fresh in mind.
    static constexpr int RepeatSpacing = 30;

    static const char* Name(BoardRule rule);

    // Why `idiom`, shown by main level `earlier`, may not stand on main level `level` too, or nothing.
    static std::optional<std::string> RepeatFault(const std::string& idiom, int earlier, int level);

    // Every rule the board breaks. `words` are the board's lines (BoardWords::Find over `cells`),
    // each an idiom of the list; `blanks` are cell indexes whose characters make up the tray, and
    // `decoys` the characters the tray holds beside them, which belong to no cell.
    std::vector<BoardProblem> Check(const std::vector<BoardCell>& cells, const std::vector<BoardWord>& words,
                                    const std::vector<int>& blanks, const BoardLimits& limits,
                                    const std::vector<std::string>& decoys = {}) const;

    // Another choice of the tray's characters for the blanks (decoys among them, each character used
    // as often as the tray holds it) under which every line is a form of an idiom of the list: the
    // board's lines under it, or nothing when the answer is the only fill. Backtracks over the blanks
    // in reading order, each line's filled prefix pruned against the forms.
    std::optional<std::vector<std::string>> SecondFill(const std::vector<BoardCell>& cells,
                                                       const std::vector<BoardWord>& words,
                                                       const std::vector<int>& blanks,
                                                       const std::vector<std::string>& decoys = {}) const;

private:
    const IdiomList& _idioms;
};

}  // namespace Quillfen::Content
