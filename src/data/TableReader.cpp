/*
 * Turns the JSON text of a table into typed rows, or into a reason why it cannot. Both Read
 * overloads meet in ReadText, which offers a large text to TablePieceReader and otherwise, or when
 * that gives nothing, calls ReadWhole. There the parsed array passes through ReadRows to ReadRow,
 * which matches each field against T::Columns() and lets the ReadValue overload for the member's
 * type convert it. All rows of a table share one TableBlock, which is returned with them in the
 * result. The first fault ends the read and drops the rows made so far.
 */
#include "data/TableReader.h"

#include "data/BeautyTableDataItem.h"
#include "data/GlobalTableDataItem.h"
#include "data/HelpTableDataItem.h"
#include "data/IdiomMeaningTableDataItem.h"
#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionDailyTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TablePieceReader.h"
#include "data/UpgradeTableDataItem.h"
#include "engine/JsonDepth.h"
#include "foundation/Fits.h"

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

// The DOM parser checks the whole text before a single row is made, so a fault anywhere (even in a
// column no row class reads) rejects the table; at well over 100 MB/s that check is cheap enough.
// A big table whose rows end lines goes to TablePieceReader first, which gives the same rows.

namespace Quillfen {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Accepts only whole numbers in the int32 range: 3.0 is a double to the parser and is refused by
// type, while 3000000000 is an INT64 and is refused by Fits.
bool ReadValue(element e, std::int32_t& out, TableBlock&) {
    if (e.type() != element_type::INT64) return false;   // doubles, and integers past int64, are not ours
    // The type check above is what allows value_unsafe, which skips the error check.
    const std::int64_t v = e.get_int64().value_unsafe();
    if (!Fits<std::int32_t>(v)) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

// The view points into the parser's memory, which goes away when ReadWhole returns, so the
// characters are copied into the row.
bool ReadValue(element e, std::string& out, TableBlock&) {
    std::string_view s;
    if (e.get_string().get(s) != simdjson::SUCCESS) return false;
    out.assign(s);
    return true;
}

// An empty JSON string still gives an engaged optional; a null, handled in ReadRow, leaves it
// without a value.
bool ReadValue(element e, std::optional<std::string>& out, TableBlock&) {
    std::string_view s;
    if (e.get_string().get(s) != simdjson::SUCCESS) return false;
    out.emplace(s);
    return true;
}

// The compact lists go into the table's block, through a scratch list that every row reuses.
bool ReadValue(element e, IntList& out, TableBlock& block) {
    // One scratch list per thread is enough even for a vector of IntList, because each inner list
    // is moved into the block before the next one clears the scratch.
    static thread_local std::vector<std::int32_t> values;
    simdjson::dom::array array;
    if (e.get_array().get(array) != simdjson::SUCCESS) return false;
    values.clear();
    for (element item : array) {
        if (!ReadValue(item, values.emplace_back(), block)) return false;
    }
    out = IntList(values, block);
    return true;
}

bool ReadValue(element e, StringList& out, TableBlock& block) {
    static thread_local std::vector<std::string_view> items;   // into the parser's strings
    simdjson::dom::array array;
    if (e.get_array().get(array) != simdjson::SUCCESS) return false;
    // Views left from an earlier table point into a parser that is gone; they are dropped here
    // unread.
    items.clear();
    for (element item : array) {
        if (item.get_string().get(items.emplace_back()) != simdjson::SUCCESS) return false;
    }
    out = StringList(items, block);
    return true;
}

// Item may be any type with an overload above, or a vector again, so nested lists are read by
// recursion. One bad item fails the whole column.
template <class Item>
bool ReadValue(element e, std::vector<Item>& out, TableBlock& block) {
    simdjson::dom::array array;
    if (e.get_array().get(array) != simdjson::SUCCESS) return false;
    out.clear();
    // Only a hint: simdjson caps the count it reports for very long arrays, and emplace_back grows
    // the vector past it if need be.
    out.reserve(array.size());
    for (element item : array) {
        if (!ReadValue(item, out.emplace_back(), block)) return false;
    }
    return true;
}

// Names a row for error messages, counting from 1: index 4 with Id 17 gives "row 5 (Id 17)". If Id
// is missing or not an integer, the position stands alone.
std::string RowName(std::size_t index, simdjson::dom::object object) {
    std::string name = "row " + std::to_string(index + 1);
    std::int64_t id;
    if (object["Id"].get_int64().get(id) == simdjson::SUCCESS) name += " (Id " + std::to_string(id) + ")";
    return name;
}

// Fills one row from one object; the reason is empty when the row is sound.
template <class T>
std::string ReadRow(simdjson::dom::object object, T& row, TableBlock& block) {
    constexpr auto columns = T::Columns();
    // Each column owns one bit of `seen`, and shifting a 64-bit value by 64 or more would be
    // undefined.
    static_assert(std::tuple_size_v<decltype(columns)> <= 64, "a row class has at most 64 columns");
    std::uint64_t seen = 0;
    std::string reason;
    for (simdjson::dom::key_value_pair field : object) {
        // A key that matches no column is passed over without an error. TablePieceReader gives up
        // on such a row, so tables with extra columns are read here.
        bool matched = false;
        ForEachColumn(columns, [&](const auto& column, std::size_t index) {
            if (matched || field.key != column.name) return;
            matched = true;
            auto& member = row.*column.member;
            if (field.value.is_null()) {   // null is as good as absent; of a repeated key the last counts
                member = {};
                // Column 2 sets bit value 4 when read; a later null for the same key clears it, so
                // a required column is then reported as missing.
                seen &= ~(std::uint64_t{1} << index);
            } else if (ReadValue(field.value, member, block))
                seen |= std::uint64_t{1} << index;
            else
                reason = "column \"" + std::string(column.name) + "\" must be " + std::string(KindName(column.Kind()));
        });
        // A bad value rejects the row at once, even if the same key comes again later with a good
        // one.
        if (!reason.empty()) return reason;
    }
    // Only the first missing required column, in the order of Columns(), is reported.
    ForEachColumn(columns, [&](const auto& column, std::size_t index) {
        if (reason.empty() && column.required && !(seen & (std::uint64_t{1} << index)))
            reason = "column \"" + std::string(column.name) + "\" is missing";
    });
    return reason;
}

// Starts from a fresh result, so rows and block filled before the fault are not handed out with
// the error.
template <class T>
TableReadResult<T> Invalid(std::string reason) {
    TableReadResult<T> result;
    result.error = std::move(reason);
    return result;
}

// The rows of the parsed array, added to `rows`; the reason is empty when every row is sound.
template <class T>
std::string ReadRows(simdjson::dom::array array, std::vector<T>& rows, TableBlock& block) {
    std::size_t index = 0;
    for (element item : array) {
        simdjson::dom::object object;
        if (item.get_object().get(object) != simdjson::SUCCESS) return "row " + std::to_string(index + 1) + " is not an object";
        // The row is added before it is filled, so after a fault `rows` ends in a half-read row;
        // the caller must discard the list.
        std::string reason = ReadRow(object, rows.emplace_back(), block);
        if (!reason.empty()) return RowName(index, object) + ": " + reason;
        ++index;
    }
    return {};
}

// `padded`: at least SIMDJSON_PADDING bytes after the text may be read.
template <class T>
TableReadResult<T> ReadWhole(std::string_view text, bool padded) {
    // The parser owns the tree and its strings, so it must live until ReadRows has finished.
    simdjson::dom::parser parser;
    // The same nesting bound as every other outside JSON text.
    if (parser.allocate(text.size(), Engine::MaxJsonDepth) != simdjson::SUCCESS) return Invalid<T>("too large to read");
    element root;
    // Declared outside the branch because `text` is pointed at this copy and is still read by the
    // parse below.
    simdjson::padded_string copy;
    if (!padded) {
        copy = simdjson::padded_string(text);
        text = copy;
    }
    // The last argument, false, stops simdjson from making its own padded copy, so the padding
    // must already be there, from the caller or from the copy above.
    if (const auto error = parser.parse(text.data(), text.size(), false).get(root); error != simdjson::SUCCESS)
        return Invalid<T>(std::string("not valid JSON: ") + simdjson::error_message(error));
    simdjson::dom::array array;
    if (root.get_array().get(array) != simdjson::SUCCESS) return Invalid<T>("the top level is not an array");

    TableReadResult<T> result;
    result.rows.reserve(array.size());
    if (std::string reason = ReadRows(array, result.rows, result.block); !reason.empty())
        return Invalid<T>(std::move(reason));
    result.ok = true;
    return result;
}

template <class T>
TableReadResult<T> ReadText(std::string_view text, bool padded, std::size_t pieceBytes) {
    // A pieceBytes of 0 turns piecewise reading off. With 1000000, a text of 1999999 bytes is read
    // whole and one of 2000000 is offered to the piece reader, which needs at least two pieces to
    // go on.
    if (pieceBytes > 0 && text.size() >= 2 * pieceBytes) {
        if (std::optional<TableReadResult<T>> read = TablePieceReader::Read<T>(text, pieceBytes)) return std::move(*read);
    }
    return ReadWhole<T>(text, padded);
}

} // namespace

template <class T>
TableReadResult<T> TableReader::Read(const std::string& text, std::size_t pieceBytes) {
    // Spare capacity serves as padding and saves a copy: size 1000 with capacity 1100 leaves 100
    // bytes to compare with SIMDJSON_PADDING.
    return ReadText<T>(text, text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING, pieceBytes);
}

template <class T>
TableReadResult<T> TableReader::Read(std::string_view text, std::size_t pieceBytes) {
    // A view tells nothing about the bytes after its end, so a whole read has to copy the text
    // first. TableManager's mapped text comes this way.
    return ReadText<T>(text, false, pieceBytes);
}

// The templates are defined in this source file, so other files can link only to the row classes
// listed here. A new row class needs both overloads here and a line in TablePieceReader.cpp.
template TableReadResult<QuestionMainTableDataItem> TableReader::Read(const std::string&, std::size_t);
template TableReadResult<QuestionMainTableDataItem> TableReader::Read(std::string_view, std::size_t);
template TableReadResult<QuestionAltTableDataItem> TableReader::Read(const std::string&, std::size_t);
template TableReadResult<QuestionAltTableDataItem> TableReader::Read(std::string_view, std::size_t);
template TableReadResult<QuestionDailyTableDataItem> TableReader::Read(const std::string&, std::size_t);
template TableReadResult<QuestionDailyTableDataItem> TableReader::Read(std::string_view, std::size_t);
template TableReadResult<UpgradeTableDataItem> TableReader::Read(const std::string&, std::size_t);
template TableReadResult<UpgradeTableDataItem> TableReader::Read(std::string_view, std::size_t);
template TableReadResult<BeautyTableDataItem> TableReader::Read(const std::string&, std::size_t);
template TableReadResult<BeautyTableDataItem> TableReader::Read(std::string_view, std::size_t);
template TableReadResult<GlobalTableDataItem> TableReader::Read(const std::string&, std::size_t);
template TableReadResult<GlobalTableDataItem> TableReader::Read(std::string_view, std::size_t);
template TableReadResult<HelpTableDataItem> TableReader::Read(const std::string&, std::size_t);
template TableReadResult<HelpTableDataItem> TableReader::Read(std::string_view, std::size_t);
template TableReadResult<IdiomMeaningTableDataItem> TableReader::Read(const std::string&, std::size_t);
template TableReadResult<IdiomMeaningTableDataItem> TableReader::Read(std::string_view, std::size_t);

} // namespace Quillfen
