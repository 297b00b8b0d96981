// Turns the text of a table file (a JSON array of row objects) into typed rows, all or nothing.
// Keys are column names, case-sensitive; unknown keys are skipped, absent or null ones keep the
// default; a value of the wrong JSON type, an integer outside 32 bits or a missing required column
// makes the whole text invalid, with the row number (from 1) and Id in the reason.
// Defined for the eight row classes of the game's tables (TableReader.cpp).
#pragma once

#include "data/TableBlock.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

template <class T>
struct [[nodiscard]] TableReadResult {
    TableBlock block;      // what the rows' compact lists point into: keep it with them
    std::vector<T> rows;   // file order; empty when the text is invalid
    std::string error;     // why the text is invalid; empty when it was read
    bool ok = false;
    std::size_t pieces = 1;   // how many pieces of rows the text was parsed in
};

class TableReader {
public:
    TableReader() = delete;
    // A text of at least twice pieceBytes is parsed a piece of whole lines at a time when its rows
    // end lines (as the generator writes them), which keeps the parser's memory small; the rows
    // and any reason are the same either way. A text read whole is read in place when it has at
    // least 64 bytes of spare capacity (Resources leaves that), else from a copy.
    static constexpr std::size_t kPieceBytes = 64 * 1024;
    template <class T>
    static TableReadResult<T> Read(const std::string& text, std::size_t pieceBytes = kPieceBytes);
    template <class T>
    static TableReadResult<T> Read(std::string_view text, std::size_t pieceBytes = kPieceBytes);   // a mapped file
};

} // namespace Quillfen
