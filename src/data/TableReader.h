// Turns the text of a table file (a JSON array of row objects) into typed rows, all or nothing.
// Keys are column names, case-sensitive; unknown keys are skipped, absent or null ones keep the
// default; a value of the wrong JSON type, an integer outside 32 bits or a missing required column
// makes the whole text invalid, with the row number (from 1) and Id in the reason.
// Defined for the seven row classes of the game's tables (TableReader.cpp).
#pragma once

#include <string>
#include <vector>

namespace Quillfen {

template <class T>
struct TableReadResult {
    std::vector<T> rows;   // file order; empty when the text is invalid
    std::string error;     // why the text is invalid; empty when it was read
    bool ok = false;
};

class TableReader {
public:
    TableReader() = delete;
    // Reads in place when `text` has at least 64 bytes of spare capacity (Resources leaves that).
    template <class T>
    static TableReadResult<T> Read(const std::string& text);
};

} // namespace Quillfen
