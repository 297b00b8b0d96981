// Reads the words a set of cells spells: every maximal line of two or more neighbouring cells,
// across (left to right, x rising) or down (top to bottom on screen, y falling). The generator
// and the table checker share it so that both judge a board by the same reading.
#pragma once

#include <string>
#include <vector>

namespace Quillfen::Content {

struct BoardCell {
    int x = 0;
    int y = 0;
    std::string word;   // the character the cell shows
};

struct BoardWord {
    bool across = true;        // false: a down word
    std::vector<int> cells;    // indexes into the cell list, in reading order
    std::string text;          // the characters joined in reading order
};

class BoardWords {
public:
    // All words of the board, ordered by their first cell: top row first, then left to right;
    // at one start cell the across word comes first. Cells sharing a position are read once
    // (the first of them); the checker reports such cells separately.
    static std::vector<BoardWord> Find(const std::vector<BoardCell>& cells);
};

}  // namespace Quillfen::Content
