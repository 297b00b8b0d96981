// Validates the eight data tables before they ship: shape and column types of every row, unique
// ids, boards that fit the grid and spell only idioms of the list, global parameters the game
// can play with, upgrade and beauty tracks the player can walk to the end, and a sound meaning
// and a reading for every idiom on a board. Reads files only.
#pragma once

#include "IdiomList.h"
#include "ReadingList.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Content {

struct TableFault {
    std::string table;                 // the file name, for example "TableQuestionMain.json"
    int row = 0;                       // 1-based place of the row in the file; 0 for the table as a whole
    std::optional<int64_t> id;         // the row's Id, when it has an integer one
    std::string reason;
};

// "TableQuestionMain.json row 12 (Id 12): reason", or "TableGlobal.json: reason" for a whole table.
std::string FormatFault(const TableFault& fault);

class TableChecker {
public:
    // The eight table names, in the order the game loads them.
    static const std::vector<std::string>& TableNames();

    // Without a reading list, a reading is still held to the idiom list's declared readings of its
    // polyphonic characters and to one syllable a character; with one, every other character too.
    explicit TableChecker(const IdiomList& idioms, const ReadingList* readings = nullptr)
        : _idioms(idioms), _readings(readings) {}

    // Every fault of the eight tables DIR/<Name>.json, including those between the upgrade and the
    // beauty table. An empty result means the tables are good to ship.
    std::vector<TableFault> CheckDirectory(const std::filesystem::path& dir) const;

private:
    const IdiomList& _idioms;
    const ReadingList* _readings;
};

}  // namespace Quillfen::Content
