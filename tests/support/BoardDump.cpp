/*
 * Reads a printed board back into a Board and answers questions about its cells and tray.
 * ParseLastBoard sorts lines by their first word, board, cell or tray, and skips the rest. The
 * queries then search the cells and slots it collected by word, home and state.
 */
#include "support/BoardDump.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Quillfen::Test {

int Board::RightCandidate(int cell) const {
    for (const Slot& s : tray)
        if (s.state == "shown" && s.word == cells.at(cell).word) return s.home;
    return -1;
}

// Slots with a negative home are decoys and are passed over, since the result is a home and -1
// already means that none was found.
int Board::WrongCandidate(int cell) const {
    for (const Slot& s : tray)
        if (s.state == "shown" && s.home >= 0 && s.word != cells.at(cell).word) return s.home;
    return -1;
}

std::vector<int> Board::DecoySlots(const std::string& state) const {
    std::vector<int> slots;
    for (std::size_t k = 0; k < tray.size(); ++k)
        if (tray[k].home < 0 && tray[k].state == state) slots.push_back(static_cast<int>(k));
    return slots;
}

std::string Board::States() const {
    std::string out;
    for (const Cell& c : cells) out += c.state + "(" + c.word + ") ";
    return out;
}

std::set<int> Board::Used() const {
    std::set<int> used;
    for (const Slot& s : tray)
        if (s.state == "used") used.insert(s.home);
    return used;
}

Board ParseLastBoard(const std::string& out) {
    Board board;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "board") {
            // Each board line drops what was read before it, so only the last board in the output
            // is left.
            board = Board{};
            std::string field;
            while (words >> field) {
                if (field == "none") board.none = true;
                const auto eq = field.find('=');
                if (eq != std::string::npos) board.head[field.substr(0, eq)] = field.substr(eq + 1);
            }
        } else if (kind == "cell") {
            int i = 0;
            Cell c;
            words >> i >> c.x >> c.y >> c.word >> c.state;
            // Cells are looked up by position, so their printed numbers must run from 0 without
            // gaps.
            EXPECT_EQ(i, static_cast<int>(board.cells.size())) << line;
            board.cells.push_back(c);
        } else if (kind == "tray") {
            int k = 0;
            Slot s;
            std::string home;
            words >> k >> home >> s.word >> s.state;
            // A dash stands for no home and becomes -1, which DecoySlots looks for.
            s.home = home == "-" ? -1 : std::stoi(home);
            EXPECT_EQ(k, static_cast<int>(board.tray.size())) << line;
            board.tray.push_back(s);
        }
    }
    return board;
}

} // namespace Quillfen::Test
