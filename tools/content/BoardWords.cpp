/*
 * Indexes the cells by position, walks a line from each cell that can start one, then sorts the
 * lines into reading order. The words hold indexes into the caller's list, so that list must keep
 * its order while they are in use.
 */
#include "BoardWords.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace Quillfen::Content {

std::vector<BoardWord> BoardWords::Find(const std::vector<BoardCell>& cells) {
    std::map<std::pair<int, int>, int> at;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        // emplace leaves an existing key alone, so a later cell at a taken position joins no word.
        at.emplace(std::make_pair(cells[i].x, cells[i].y), i);
    }
    const auto find = [&](int x, int y) {
        const auto it = at.find({x, y});
        return it == at.end() ? -1 : it->second;
    };

    std::vector<BoardWord> words;
    for (const auto& [pos, index] : at) {
        const auto [x, y] = pos;
        // A word starts where the cell before it in reading direction is empty.
        if (find(x - 1, y) < 0 && find(x + 1, y) >= 0) {
            BoardWord word{true, {}, {}};
            for (int cx = x, c = index; c >= 0; c = find(++cx, y)) {
                word.cells.push_back(c);
                word.text += cells[c].word;
            }
            words.push_back(std::move(word));
        }
        if (find(x, y + 1) < 0 && find(x, y - 1) >= 0) {
            BoardWord word{false, {}, {}};
            for (int cy = y, c = index; c >= 0; c = find(x, --cy)) {
                word.cells.push_back(c);
                word.text += cells[c].word;
            }
            words.push_back(std::move(word));
        }
    }
    // The map runs by x, then y, so words arise column by column and need sorting.
    std::stable_sort(words.begin(), words.end(), [&](const BoardWord& a, const BoardWord& b) {
        const BoardCell& ca = cells[a.cells.front()];
        const BoardCell& cb = cells[b.cells.front()];
        return std::make_tuple(-ca.y, ca.x, !a.across) < std::make_tuple(-cb.y, cb.x, !b.across);
    });
    return words;
}

}  // namespace Quillfen::Content
