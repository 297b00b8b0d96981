// The board's key rules: the cursor among blank and wrong cells by arrows (grid directions, y up)
// and by Tab / Shift+Tab (board order, round the end), and the tray slot a key picks.
#include "game/BoardKeys.h"
#include "support/QuillfenTest.h"

#include <string>
#include <vector>

namespace Quillfen::Test {
namespace {

using Engine::Key;

// A board from one letter a cell: S fixed, B blank, R right, W wrong; at the given grid places.
std::vector<BoardPiece> Board(const std::string& states, const std::vector<std::pair<int, int>>& places) {
    // A cell's index is its place in the string, and that index is what the cursor and the
    // expected results refer to. The string may be shorter than `places`, but a longer one makes
    // at() throw.
    std::vector<BoardPiece> cells;
    for (std::size_t i = 0; i < states.size(); ++i) {
        BoardPiece cell;
        cell.TargetIndex = static_cast<std::int32_t>(i);
        // Any letter other than B, R or W gives a fixed cell, so a mistyped letter does not fail
        // here but quietly turns into S.
        cell.State = states[i] == 'B'   ? PieceState::AnsBlank
                     : states[i] == 'R' ? PieceState::AnsRight
                     : states[i] == 'W' ? PieceState::AnsWrong
                                        : PieceState::Solid;
        cell.PosX = places.at(i).first;
        cell.PosY = places.at(i).second;
        cells.push_back(cell);
    }
    return cells;
}

// A cross:            0(1,2)
//             1(0,1)  2(1,1)  3(2,1)  4(3,1)
//                     5(1,0)
const std::vector<std::pair<int, int>> kCross = {{1, 2}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 0}};

// An empty `cursor` means that no cell is selected, and an empty `to` means that the key moves
// nothing. `wrapped` is false unless a case sets it, so only the Tab cases that pass the end or
// the start name it.
struct MoveCase {
    const char* what;
    std::string states;
    std::optional<std::int32_t> cursor;
    Key key;
    std::optional<std::int32_t> to;
    bool wrapped = false;
};

TEST(BoardKeys, TheCursorMovesAmongBlankAndWrongCellsByArrowsAndTab) {
    // Indexes and places refer to the cross above. In "up from the row to the top" the cursor goes
    // from cell 2 at (1,1) to cell 0 at (1,2), since up means a larger y. In "down to the nearest
    // below, off the column" cell 3 at (2,1) has nothing under it, so cell 5 at (1,0) is taken. An
    // arrow with no open cell on its side gives no move, whereas Tab goes round, even back onto
    // the same cell.
    const std::vector<MoveCase> cases = {
        {"right along the row, over a fixed cell", "SBSBSS", 1, Key::Right, 3},
        {"right along the row to a wrong cell", "SBSSWS", 1, Key::Right, 4},
        {"right past a right cell", "SBSRBS", 1, Key::Right, 4},
        {"right at the right edge stays", "SBSSBS", 4, Key::Right, {}},
        {"left at the left edge stays", "SBSSBS", 1, Key::Left, {}},
        {"up from the row to the top", "BSBSSS", 2, Key::Up, 0},
        {"up at the top stays", "BSBSSS", 0, Key::Up, {}},
        {"down through the column", "BSBSSB", 0, Key::Down, 2},
        {"down with the only other open cell level with it stays", "SBBSSS", 2, Key::Down, {}},
        {"down to the nearest below, off the column", "SSSBSB", 3, Key::Down, 5},
        {"left from the bottom goes to the nearest up-left", "SBSSSB", 5, Key::Left, 1},
        {"tab to the next open cell in board order", "BSWSBS", 0, Key::Tab, 2},
        {"tab skips fixed and right cells", "BRSSBS", 0, Key::Tab, 4},
        {"tab round the end", "BSWSBS", 4, Key::Tab, 0, true},
        {"shift-tab to the previous", "BSWSBS", 4, Key::ShiftTab, 2},
        {"shift-tab round the start", "BSWSBS", 0, Key::ShiftTab, 4, true},
        {"tab with one open cell wraps onto itself", "SSBSSS", 2, Key::Tab, 2, true},
        {"no cursor: tab starts at the first", "SSBSWS", {}, Key::Tab, 2},
        {"no cursor: shift-tab at the last", "SSBSWS", {}, Key::ShiftTab, 4},
        {"no cursor: an arrow starts at the first", "SSBSWS", {}, Key::Down, 2},
        {"a cursor off the board counts as none", "SSBSWS", 40, Key::Tab, 2},
        {"a cursor on a right cell tabs on from it", "SBRSWS", 2, Key::Tab, 4},
        {"nothing blank or wrong: no move", "SRSRSS", 1, Key::Tab, {}},
        {"nothing blank or wrong: no arrow either", "SRSRSS", 1, Key::Right, {}},
        {"only wrong cells left are still visited", "SWSSWS", 1, Key::Right, 4},
        {"a key that is no move", "BSBSSS", 0, Key::Return, {}},
        {"a tray key is no move", "BSBSSS", 0, Key::Digit1, {}},
    };
    // One test runs the whole table, so the failure message carries `what` to tell which case
    // broke.
    for (const MoveCase& c : cases) {
        const BoardKeys::Move move = BoardKeys::MoveCursor(Board(c.states, kCross), c.cursor, c.key);
        EXPECT_EQ(move.cell, c.to) << c.what;
        EXPECT_EQ(move.wrapped, c.wrapped) << c.what;
    }
}

TEST(BoardKeys, TheNumberRowPicksAlongTheFirstTrayRowAndQToPAlongTheSecond) {
    // `rows` holds the number of slots in each tray row. `slot` counts through the whole tray,
    // first row first, and is empty when the key picks nothing.
    struct Case {
        Key key;
        std::vector<std::size_t> rows;
        std::optional<std::size_t> slot;
    };
    const std::vector<std::size_t> full = {6, 6};   // the shipped tray: twelve slots in two rows
    // A key past the end of its row picks nothing and does not run on into the next row: with {6,
    // 6} the key 7 gives no slot. Letters start after the first row, so Y, the sixth letter, gives
    // 6 + 5 = 11, and W over {2, 6} gives 2 + 1 = 3. The key 0 stands tenth in its row, so it
    // gives slot 9 when the row has ten.
    const std::vector<Case> cases = {
        {Key::Digit1, full, 0},  {Key::Digit6, full, 5},  {Key::Digit7, full, {}}, {Key::Digit0, full, {}},
        {Key::Q, full, 6},       {Key::Y, full, 11},      {Key::U, full, {}},      {Key::P, full, {}},
        {Key::Digit9, {10}, 8},  {Key::Digit0, {10}, 9},  {Key::Q, {10}, {}},        // one row of ten
        {Key::Q, {10, 10}, 10},  {Key::P, {10, 10}, 19},
        {Key::Digit3, {2, 6}, {}}, {Key::W, {2, 6}, 3},   // a short first row
        {Key::Digit1, {}, {}},   {Key::Tab, full, {}},    {Key::Return, full, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardKeys::TraySlot(c.key, c.rows), c.slot) << Engine::Keyboard::Name(c.key) << " over "
                                                              << c.rows.size() << " rows";
}

TEST(BoardKeys, TheTrayRowsFollowTheSlotsHeights) {
    // Slots of equal height form one row: three at -60 and then two at -172 give {3, 2}.
    EXPECT_EQ(BoardKeys::RowLengths({-60, -60, -60, -172, -172}), (std::vector<std::size_t>{3, 2}));
    EXPECT_EQ(BoardKeys::RowLengths({-60}), (std::vector<std::size_t>{1}));
    // An empty tray has no rows, and the table above checks that TraySlot takes such an empty list
    // and picks nothing.
    EXPECT_TRUE(BoardKeys::RowLengths({}).empty());
}

} // namespace
} // namespace Quillfen::Test
