// What `dump board` says, read back, for tests that play the board through the real binary.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quillfen::Test {

struct Cell {
    int x = 0, y = 0;
    std::string word, state;
};
struct Slot {
    int home = 0;   // -1 for a decoy, whose home the dump shows as "-"
    std::string word, state;
};
struct Board {
    std::map<std::string, std::string> head;   // level, question, wrong, cursor
    std::vector<Cell> cells;
    std::vector<Slot> tray;
    bool none = false;

    std::string Cursor() const { return head.at("cursor"); }
    // The home of a shown candidate that is right for the cell (its own or one with the same word),
    // or of one that is wrong for it and has a home (not a decoy); -1 when the tray has none.
    int RightCandidate(int cell) const;
    int WrongCandidate(int cell) const;
    std::vector<int> DecoySlots(const std::string& state = "shown") const;   // tray slots of decoys so shown
    std::string States() const;
    std::set<int> Used() const;
};

// Parses one `dump board` answer from the lines of a run's output, the last one when there are several.
Board ParseLastBoard(const std::string& out);

} // namespace Quillfen::Test
