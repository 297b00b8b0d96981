// Every table file format, read by the game's table reader; and the question table read a small
// piece at a time, which must give exactly what reading it whole gives.
#include "FuzzSupport.h"

#include "data/BeautyTableDataItem.h"
#include "data/GlobalTableDataItem.h"
#include "data/HelpTableDataItem.h"
#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TableReader.h"
#include "data/UpgradeTableDataItem.h"

#include <nlohmann/json.hpp>

namespace {

// Folds a read's success flag, its error text and its rows into one string, so that two reads
// compare with a single test, failures included. The replace handler matters because dump throws
// on invalid UTF-8 by default, and raw input bytes can put such text in a row.
template <class T>
std::string Dump(const Quillfen::TableReadResult<T>& read) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const T& row : read.rows) rows.push_back(row);
    return std::to_string(read.ok) + read.error + rows.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

// The first byte modulo 7 picks the reader: 9 gives 2, the upgrade table. Empty input falls to
// case 0 with empty text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quillfen;
    const std::size_t kind = Fuzz::Pick(data, size, 7);
    const std::string text(reinterpret_cast<const char*>(data), size);
    switch (kind) {
    case 0: (void)TableReader::Read<QuestionMainTableDataItem>(text); break;
    case 1: (void)TableReader::Read<QuestionAltTableDataItem>(text); break;
    case 2: (void)TableReader::Read<UpgradeTableDataItem>(text); break;
    case 3: (void)TableReader::Read<BeautyTableDataItem>(text); break;
    case 4: (void)TableReader::Read<GlobalTableDataItem>(text); break;
    case 5: (void)TableReader::Read<HelpTableDataItem>(text); break;
    default:
        // Kind 6 lands here. A difference in rows, flag or error text traps, which the fuzzer
        // records as a crash along with its input.
        if (Dump(TableReader::Read<QuestionMainTableDataItem>(text, 16)) !=
            Dump(TableReader::Read<QuestionMainTableDataItem>(text, 0)))
            __builtin_trap();
        break;
    }
    return 0;
}
