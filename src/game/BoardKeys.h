// The puzzle board's keys as rules, without the screen: where the cursor goes for an arrow or
// Tab among the open cells (blank, or holding a wrong character), and which tray slot a key of
// the number row or of the row from Q picks. GameUI acts on the answers. Pure functions.
#pragma once

#include "engine/Keyboard.h"
#include "game/GameBoard.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Quillfen {

class BoardKeys {
public:
    BoardKeys() = delete;

    struct Move {
        std::optional<std::int32_t> cell;   // where the cursor goes; none: it stays
        bool wrapped = false;               // Tab went round the end of the board
    };

    static bool IsOpen(const BoardPiece& cell);   // blank or wrong: a candidate can go into it
    // An arrow: the nearest open cell ahead in the grid (Up is a higher row). Tab / Shift+Tab: the
    // next / previous open cell in board order, round the end. Without a cursor: the first open
    // cell (Shift+Tab: the last). Other keys, or nothing ahead: no cell.
    static Move MoveCursor(const std::vector<BoardPiece>& cells, std::optional<std::int32_t> cursor, Engine::Key key);

    // The tray slot a key picks: the number row goes along the tray's first row ("1" its first
    // slot, "0" its tenth), the row from Q along the second. rowLengths: the slots of each tray row
    // in order. None past a row's end, for a row the tray lacks, or for any other key.
    static std::optional<std::size_t> TraySlot(Engine::Key key, const std::vector<std::size_t>& rowLengths);
    // The tray's rows from the heights of its slots in template order: a new row where it changes.
    static std::vector<std::size_t> RowLengths(const std::vector<float>& slotHeights);
};

} // namespace Quillfen
