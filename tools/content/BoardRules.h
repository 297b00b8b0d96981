// The rules that make a board fair to a player, beyond its shape: one fill only, no two twin
// idioms, idioms as familiar as the board's place asks, and no crossing on a character its two
// idioms read differently where the place forbids it. The checker reports them for the shipped
// tables; the generator throws away a board that breaks one. Reads only the idiom list.
#pragma once

#include "BoardWords.h"
#include "IdiomList.h"
#include "LevelBands.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen::Content {

enum class BoardRule { Grade, Twins, Reading, OneFill };
constexpr size_t kBoardRuleCount = 4;

struct BoardProblem {
    BoardRule rule;
    std::string reason;
};

class BoardRules {
public:
    explicit BoardRules(const IdiomList& idioms) : _idioms(idioms) {}

    static const char* Name(BoardRule rule);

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
