#include "data/TablePieceReader.h"

#include "data/BeautyTableDataItem.h"
#include "data/GlobalTableDataItem.h"
#include "data/HelpTableDataItem.h"
#include "data/IdiomMeaningTableDataItem.h"
#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionDailyTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/UpgradeTableDataItem.h"
#include "engine/JsonDepth.h"
#include "foundation/Fits.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Quillfen {

namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A run of whole rows of the top-level array, without the commas around it.
struct Piece {
    std::size_t begin = 0, end = 0;
};

// Cuts the array's text after a row that ends a line ("," then a line break, then the next
// row's "{"), about every pieceBytes. A line break is never inside a JSON string, but it may be
// inside a row of a text laid out otherwise: then that piece does not parse on its own, and the
// caller reads the text whole. Nothing when the text is not framed as an array.
std::vector<Piece> CutIntoPieces(std::string_view text, std::size_t pieceBytes) {
    std::size_t open = 0;
    while (open < text.size() && IsJsonSpace(text[open])) ++open;
    std::size_t close = text.size();
    while (close > open && IsJsonSpace(text[close - 1])) --close;
    if (open >= text.size() || text[open] != '[' || close <= open + 1 || text[--close] != ']') return {};

    std::vector<Piece> pieces;
    std::size_t begin = open + 1;
    std::size_t search = begin + pieceBytes;
    while (search < close) {
        const std::size_t lineBreak = text.find('\n', search);
        if (lineBreak == std::string_view::npos || lineBreak >= close) break;
        search = lineBreak + 1;
        std::size_t comma = lineBreak;
        while (comma > begin && IsJsonSpace(text[comma - 1])) --comma;
        std::size_t next = lineBreak + 1;
        while (next < close && IsJsonSpace(text[next])) ++next;
        if (comma > begin + 1 && text[comma - 1] == ',' && next < close && text[next] == '{') {
            pieces.push_back({begin, comma - 1});
            begin = next;
            search = begin + pieceBytes;
        }
    }
    pieces.push_back({begin, close});
    return pieces;
}

// ---- each piece, read with simdjson's On-Demand parser ----
// It walks a piece once without building a tree, so it takes only what the DOM path takes in
// exactly the same way: the row classes' own columns with values of their types. Anything else (a
// column the class lacks, a number written otherwise) makes it give up.

namespace od = simdjson::ondemand;

// What the fast path carries from row to row: the table's block and scratch lists it reuses.
struct FastReading {
    TableBlock& block;
    std::vector<std::int32_t> ints;
    std::vector<std::string_view> strings;   // into the piece or the parser's own strings
};

// An integer as the DOM parser reads one into INT64: no fraction, no exponent, no leading zero.
bool ReadFast(od::value v, std::int32_t& out, FastReading&) {
    const std::string_view token = v.raw_json_token();
    const char* p = token.data();
    const char* const end = p + token.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    auto digit = [&](const char* at) { return at != end && *at >= '0' && *at <= '9'; };
    if (!digit(p) || (*p == '0' && digit(p + 1))) return false;
    std::int64_t value = 0;
    for (int count = 0; digit(p); ++p) {
        if (++count > 10) return false;
        value = value * 10 + (*p - '0');
    }
    while (p != end && IsJsonSpace(*p)) ++p;
    if (p != end) return false;   // a fraction, an exponent, anything else
    if (negative) value = -value;
    if (!Fits<std::int32_t>(value)) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// A string without escapes is taken as it stands in the text; one with escapes is unescaped.
bool ReadFast(od::value v, std::string_view& out, FastReading&) {
    const std::string_view token = v.raw_json_token();
    if (token.empty() || token.front() != '"') return false;
    for (std::size_t i = 1; i < token.size(); ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        if (c == '"') {
            for (std::size_t j = i + 1; j < token.size(); ++j)
                if (!IsJsonSpace(token[j])) return false;
            // A string left unread and followed by ':' is stepped over as a key, with the value
            // after it: '["出","":[…],"鬼"]' would read as a list. The token ends where the next
            // structural character stands, inside the padded piece.
            if (token.data()[token.size()] == ':') return false;
            out = token.substr(1, i - 1);
            return true;
        }
        if (c == '\\') break;
        if (c < 0x20) return false;   // must be escaped in JSON
    }
    return v.get_string().get(out) == simdjson::SUCCESS;
}

bool ReadFast(od::value v, std::string& out, FastReading& reading) {
    std::string_view s;
    if (!ReadFast(v, s, reading)) return false;
    out.assign(s);
    return true;
}

bool ReadFast(od::value v, std::optional<std::string>& out, FastReading& reading) {
    std::string_view s;
    if (!ReadFast(v, s, reading)) return false;
    out.emplace(s);
    return true;
}

template <class Item>
bool ReadFastItems(od::value v, std::vector<Item>& items, FastReading& reading) {
    od::array array;
    if (v.get_array().get(array) != simdjson::SUCCESS) return false;
    items.clear();
    for (auto item : array) {
        od::value value;
        if (item.get(value) != simdjson::SUCCESS || !ReadFast(value, items.emplace_back(), reading)) return false;
    }
    return true;
}

// The lists of a board are flat: "[4,2,3]", "[\"出\",\"鬼\"]". Such a list is taken straight from
// its bytes, which the parser has checked for UTF-8 and located; on-demand then steps over it.
// A list written any other way (wide numbers, strings of unequal length or with an escape, a
// nested value, a fault) goes item by item instead.
const char* SkipSpace(const char* p) {
    while (IsJsonSpace(*p)) ++p;
    return p;
}

// `[` then items as `item` reads them, comma-separated, then `]`; false at anything else. The
// text ends in a NUL (std::string), which no item takes.
template <class Item>
bool ScanFlatList(const char* p, Item item) {
    if (*p != '[') return false;
    p = SkipSpace(p + 1);
    if (*p == ']') return true;
    while (true) {
        if (!item(p)) return false;
        p = SkipSpace(p);
        if (*p == ']') return true;
        if (*p != ',') return false;
        p = SkipSpace(p + 1);
    }
}

// The usual list goes straight into the block: integers a byte each, strings all of one length.
// False when a list is longer than kRoom bytes or not of that kind; nothing is kept then.
constexpr std::size_t kRoom = 1024;   // below StringList's longest even width too

bool ScanSmallIntsIntoBlock(const char* p, TableBlock& block, IntList& out) {
    auto* room = reinterpret_cast<std::int8_t*>(block.Reserve(kRoom));
    std::size_t count = 0;
    const bool flat = ScanFlatList(p, [&](const char*& at) {
        if (count == kRoom) return false;
        if (*at >= '0' && *at <= '9' && (at[1] == ',' || at[1] == ']')) {   // one digit: the usual
            room[count++] = static_cast<std::int8_t>(*at++ - '0');
            return true;
        }
        const bool negative = *at == '-';
        if (negative) ++at;
        if (*at < '0' || *at > '9' || (*at == '0' && at[1] >= '0' && at[1] <= '9')) return false;
        int value = 0;
        for (int digits = 0; *at >= '0' && *at <= '9'; ++at) {
            if (++digits > 3) return false;
            value = value * 10 + (*at - '0');
        }
        if (*at == '.' || *at == 'e' || *at == 'E') return false;
        if (negative) value = -value;
        if (value < -128 || value > 127) return false;
        room[count++] = static_cast<std::int8_t>(value);
        return true;
    });
    if (!flat) return false;
    block.Commit(count);
    out = IntList::InBlock(reinterpret_cast<const std::byte*>(room), count, 1);
    return true;
}

bool ScanEvenStringsIntoBlock(const char* p, TableBlock& block, StringList& out) {
    auto* room = reinterpret_cast<char*>(block.Reserve(kRoom));
    std::size_t count = 0, used = 0, width = 0;
    const bool flat = ScanFlatList(p, [&](const char*& at) {
        if (*at != '"') return false;
        const char* begin = ++at;
        for (; *at != '"'; ++at) {
            if (*at == '\\' || static_cast<unsigned char>(*at) < 0x20) return false;   // an escape, or a fault
            if (used + static_cast<std::size_t>(at - begin) >= kRoom) return false;
            room[used + static_cast<std::size_t>(at - begin)] = *at;   // copied as it is checked
        }
        const auto length = static_cast<std::size_t>(at - begin);
        if (count > 0 && length != width) return false;
        width = length;
        used += length;
        ++count;
        ++at;
        return true;
    });
    if (!flat) return false;
    block.Commit(used);
    out = StringList::InBlock(room, count, width);
    return true;
}

bool ReadFast(od::value v, IntList& out, FastReading& reading) {
    if (ScanSmallIntsIntoBlock(v.raw_json_token().data(), reading.block, out)) return true;
    if (!ReadFastItems(v, reading.ints, reading)) return false;
    out = IntList(reading.ints, reading.block);
    return true;
}

bool ReadFast(od::value v, StringList& out, FastReading& reading) {
    if (ScanEvenStringsIntoBlock(v.raw_json_token().data(), reading.block, out)) return true;
    if (!ReadFastItems(v, reading.strings, reading)) return false;
    out = StringList(reading.strings, reading.block);
    return true;
}

template <class Item>
bool ReadFast(od::value v, std::vector<Item>& out, FastReading& reading) {
    return ReadFastItems(v, out, reading);
}

// One row as ReadRow reads it, or false.
template <class T>
bool ReadRowFast(od::object object, T& row, FastReading& reading) {
    constexpr auto columns = T::Columns();
    std::uint64_t seen = 0;
    for (auto entry : object) {
        od::field field;
        if (std::move(entry).get(field) != simdjson::SUCCESS) return false;
        // The key as written: one with an escape in it matches no column, and the DOM path reads it.
        const char* key = field.key().raw();
        bool matched = false, good = false;
        ForEachColumn(columns, [&](const auto& column, std::size_t index) {
            if (matched) return;
            for (std::size_t i = 0; i < column.name.size(); ++i)
                if (key[i] != column.name[i]) return;   // the key's closing quote stops a shorter one
            if (key[column.name.size()] != '"') return;
            matched = true;
            auto& member = row.*column.member;
            bool isNull = false;
            if (field.value().is_null().get(isNull) != simdjson::SUCCESS) return;
            if (isNull) {   // null is as good as absent; of a repeated key the last counts
                member = {};
                seen &= ~(std::uint64_t{1} << index);
                good = true;
            } else if (ReadFast(field.value(), member, reading)) {
                seen |= std::uint64_t{1} << index;
                good = true;
            }
        });
        if (!good) return false;   // a bad value, or a column the class lacks
    }
    bool complete = true;
    ForEachColumn(columns, [&](const auto& column, std::size_t index) {
        if (column.required && !(seen & (std::uint64_t{1} << index))) complete = false;
    });
    return complete;
}

// The rows of one piece (an array text with room to read ahead), or false.
template <class T>
bool ReadPieceFast(od::parser& parser, const std::string& piece, std::vector<T>& rows, FastReading& reading) {
    od::document doc;
    od::array array;
    if (parser.iterate(piece.data(), piece.size(), piece.capacity()).get(doc) != simdjson::SUCCESS ||
        doc.get_array().get(array) != simdjson::SUCCESS)
        return false;
    std::size_t count = 0;
    for (auto item : array) {
        od::object object;
        if (item.get_object().get(object) != simdjson::SUCCESS || !ReadRowFast(object, rows.emplace_back(), reading))
            return false;
        ++count;
    }
    // Past the array there must be nothing: the location is then out of the document.
    return count > 0 && doc.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

} // namespace

template <class T>
std::optional<TableReadResult<T>> TablePieceReader::Read(std::string_view text, std::size_t pieceBytes) {
    const std::vector<Piece> pieces = CutIntoPieces(text, pieceBytes);
    if (pieces.size() < 2) return std::nullopt;
    std::size_t largest = 0;
    for (const Piece& piece : pieces) largest = std::max(largest, piece.end - piece.begin + 2);
    od::parser parser;
    if (parser.allocate(largest, Engine::MaxJsonDepth) != simdjson::SUCCESS) return std::nullopt;

    std::string buffer;
    buffer.reserve(largest + simdjson::SIMDJSON_PADDING);
    TableReadResult<T> result;
    FastReading reading{result.block, {}, {}};
    for (const Piece& piece : pieces) {
        buffer.assign(1, '[');
        buffer.append(text.substr(piece.begin, piece.end - piece.begin));
        buffer.push_back(']');
        const std::size_t before = result.rows.size();
        if (!ReadPieceFast(parser, buffer, result.rows, reading)) return std::nullopt;
        if (before == 0) {
            // The first piece tells how many rows the text holds, near enough: room for a few more
            // costs nothing until it is written, a second copy of all rows would.
            const double rowsPerByte = static_cast<double>(result.rows.size()) / static_cast<double>(buffer.size());
            result.rows.reserve(static_cast<std::size_t>(rowsPerByte * static_cast<double>(text.size()) * 1.1) + 1);
        }
    }
    result.ok = true;
    result.pieces = pieces.size();
    return result;
}

template std::optional<TableReadResult<QuestionMainTableDataItem>> TablePieceReader::Read(std::string_view, std::size_t);
template std::optional<TableReadResult<QuestionAltTableDataItem>> TablePieceReader::Read(std::string_view, std::size_t);
template std::optional<TableReadResult<QuestionDailyTableDataItem>> TablePieceReader::Read(std::string_view, std::size_t);
template std::optional<TableReadResult<UpgradeTableDataItem>> TablePieceReader::Read(std::string_view, std::size_t);
template std::optional<TableReadResult<BeautyTableDataItem>> TablePieceReader::Read(std::string_view, std::size_t);
template std::optional<TableReadResult<GlobalTableDataItem>> TablePieceReader::Read(std::string_view, std::size_t);
template std::optional<TableReadResult<HelpTableDataItem>> TablePieceReader::Read(std::string_view, std::size_t);
template std::optional<TableReadResult<IdiomMeaningTableDataItem>> TablePieceReader::Read(std::string_view, std::size_t);

} // namespace Quillfen
