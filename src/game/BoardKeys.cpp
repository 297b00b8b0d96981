/*
 * Answers key presses on the board from the arguments alone and keeps no state between calls.
 * MoveCursor reduces the cells to the open ones and then searches them by index for Tab or by
 * position for arrows, while TraySlot turns a keyboard row and column into one running slot
 * number, using row lengths such as RowLengths derives.
 */
#include "game/BoardKeys.h"

#include "engine/FocusNavigation.h"

namespace Quillfen {

bool BoardKeys::IsOpen(const BoardPiece& cell) {
    return cell.State == PieceState::AnsBlank || cell.State == PieceState::AnsWrong;
}

BoardKeys::Move BoardKeys::MoveCursor(const std::vector<BoardPiece>& cells, std::optional<std::int32_t> cursor,
                                      Engine::Key key) {
    // The two lists run in parallel: entry k of `places` is the position of cell open[k], which is
    // how the result of Nearest becomes a cell index again.
    std::vector<std::int32_t> open;   // in board order
    std::vector<Engine::Vec2> places;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!IsOpen(cells[i])) continue;
        open.push_back(static_cast<std::int32_t>(i));
        places.push_back({static_cast<float>(cells[i].PosX), static_cast<float>(cells[i].PosY)});
    }
    if (open.empty()) return {};
    const bool onBoard = cursor && *cursor >= 0 && static_cast<std::size_t>(*cursor) < cells.size();

    if (key == Engine::Key::Tab || key == Engine::Key::ShiftTab) {
        const bool backward = key == Engine::Key::ShiftTab;
        if (!onBoard) return {backward ? open.back() : open.front()};
        // From a cell that is not open (or open), the next open one after it in board order.
        std::size_t at = 0;
        // With open cells 2, 5 and 9, Tab from 5 gives 9, and Tab from 9 gives 2 with `wrapped`
        // set. If the cursor is on the only open cell, it comes back to that cell, also as
        // wrapped.
        if (backward) {
            for (std::size_t k = open.size(); k-- > 0;)
                if (open[k] < *cursor) return {open[k]};
            at = open.size() - 1;
        } else {
            for (std::size_t k = 0; k < open.size(); ++k)
                if (open[k] > *cursor) return {open[k]};
            at = 0;
        }
        return {open[at], true};
    }
    const std::optional<Engine::Vec2> direction = Engine::FocusNavigation::DirectionOf(key);
    if (!direction) return {};
    if (!onBoard) return {open.front()};
    const BoardPiece& from = cells[static_cast<std::size_t>(*cursor)];
    const std::optional<std::size_t> next = Engine::FocusNavigation::Nearest(
        places, {static_cast<float>(from.PosX), static_cast<float>(from.PosY)}, *direction);
    if (!next) return {};
    return {open[*next]};
}

std::optional<std::size_t> BoardKeys::TraySlot(Engine::Key key, const std::vector<std::size_t>& rowLengths) {
    const std::optional<Engine::Keyboard::RowPlace> place = Engine::Keyboard::PlaceInRow(key);
    if (!place || static_cast<std::size_t>(place->row) >= rowLengths.size()) return std::nullopt;
    const auto column = static_cast<std::size_t>(place->column);
    if (column >= rowLengths[static_cast<std::size_t>(place->row)]) return std::nullopt;
    std::size_t slot = column;
    // The lengths of the rows above are added: with rows of 10 and 8, column 2 of the second row
    // is slot 12.
    for (int r = 0; r < place->row; ++r) slot += rowLengths[static_cast<std::size_t>(r)];
    return slot;
}

std::vector<std::size_t> BoardKeys::RowLengths(const std::vector<float>& slotHeights) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < slotHeights.size(); ++i) {
        // Only neighbours are compared, so a height that returns later opens another row: 5, 5, 3,
        // 5 gives lengths 2, 1, 1.
        if (i == 0 || slotHeights[i] != slotHeights[i - 1]) rows.push_back(0);
        ++rows.back();
    }
    return rows;
}

} // namespace Quillfen
