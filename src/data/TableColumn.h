// The columns of a row class, written once and read by both table readers: the fast loader
// (TableReader) and the JSON conversions below, which keep the declared column order on output.
//
//   struct HelpTableDataItem : TableDataItemBase {
//       std::string Title;
//       static constexpr std::string_view FullName = "Quillfen.HelpTableDataItem";
//       static constexpr auto Columns() {
//           return std::tuple{TableColumn{"Id", &HelpTableDataItem::Id}, TableColumn{"Title", ...}};
//       }
//   };
//
// A column type is one of std::int32_t, std::string, std::optional<std::string>,
// std::vector<std::int32_t>, std::vector<std::string>, or the compact lists IntList and
// StringList that the big tables use. A required column must be in every row.
#pragma once

#include "data/IntList.h"
#include "data/StringList.h"
#include "foundation/JsonInteger.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Quillfen {

// What a column holds, as the content checker and the error texts name it.
enum class ColumnKind { Int, String, IntList, StringList };

template <class Member>
constexpr ColumnKind KindOf() {
    if constexpr (std::is_same_v<Member, std::int32_t>) return ColumnKind::Int;
    else if constexpr (std::is_same_v<Member, std::string> || std::is_same_v<Member, std::optional<std::string>>)
        return ColumnKind::String;
    else if constexpr (std::is_same_v<Member, std::vector<std::int32_t>> || std::is_same_v<Member, IntList>)
        return ColumnKind::IntList;
    else {
        static_assert(std::is_same_v<Member, std::vector<std::string>> || std::is_same_v<Member, StringList>,
                      "a column holds an int32, a string, or a list of either");
        return ColumnKind::StringList;
    }
}

constexpr std::string_view KindName(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Int: return "a 32-bit integer";
    case ColumnKind::String: return "a string";
    case ColumnKind::IntList: return "an array of 32-bit integers";
    case ColumnKind::StringList: return "an array of strings";
    }
    return "";
}

template <class Owner, class Member>
struct TableColumn {
    std::string_view name;
    Member Owner::*member;
    bool required = false;

    static constexpr ColumnKind Kind() { return KindOf<Member>(); }
};

// Spelled out for compilers without deduction from aggregate initialisation (clang 14, the fuzz build).
template <class Owner, class Member>
TableColumn(std::string_view, Member Owner::*) -> TableColumn<Owner, Member>;
template <class Owner, class Member>
TableColumn(std::string_view, Member Owner::*, bool) -> TableColumn<Owner, Member>;

inline constexpr bool Required = true;

// Calls f(column, index) for every column of a row class, in declared order.
template <class Tuple, class F>
void ForEachColumn(const Tuple& columns, F&& f) {
    std::apply(
        [&](const auto&... column) {
            std::size_t index = 0;
            (f(column, index++), ...);
        },
        columns);
}

template <class T>
concept TableRow = requires {
    { T::FullName } -> std::convertible_to<std::string_view>;
    T::Columns();
};

// Raised by from_json for a row that breaks its columns' types; names the column.
class TableRowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace TableColumnJson {

inline bool Read(const nlohmann::ordered_json& j, std::int32_t& out) {
    const std::optional<std::int32_t> v = JsonInteger<std::int32_t>(j);
    if (v) out = *v;
    return v.has_value();
}
inline bool Read(const nlohmann::ordered_json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
inline bool Read(const nlohmann::ordered_json& j, std::optional<std::string>& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
template <class Item>
bool Read(const nlohmann::ordered_json& j, std::vector<Item>& out) {
    if (!j.is_array()) return false;
    std::vector<Item> items;
    items.reserve(j.size());
    for (const auto& e : j) {
        if (!Read(e, items.emplace_back())) return false;
    }
    out = std::move(items);
    return true;
}

inline bool Read(const nlohmann::ordered_json& j, IntList& out) {
    std::vector<std::int32_t> values;
    if (!Read(j, values)) return false;
    out = IntList(values);
    return true;
}
inline bool Read(const nlohmann::ordered_json& j, StringList& out) {
    std::vector<std::string> items;
    if (!Read(j, items)) return false;
    out = StringList(items);
    return true;
}

inline void Write(nlohmann::ordered_json& j, std::string_view name, const IntList& v) { j[std::string(name)] = v.ToVector(); }
inline void Write(nlohmann::ordered_json& j, std::string_view name, const StringList& v) {
    j[std::string(name)] = v.ToVector();
}
inline void Write(nlohmann::ordered_json& j, std::string_view name, const std::optional<std::string>& v) {
    if (v) j[std::string(name)] = *v;
}
template <class V>
void Write(nlohmann::ordered_json& j, std::string_view name, const V& v) {
    j[std::string(name)] = v;
}

} // namespace TableColumnJson

template <TableRow T>
void to_json(nlohmann::ordered_json& j, const T& row) {
    j = nlohmann::ordered_json::object();
    std::apply([&](const auto&... column) { (TableColumnJson::Write(j, column.name, row.*column.member), ...); },
               T::Columns());
}

// Missing keys and nulls keep the default, unknown keys are skipped; a wrong type or a missing
// required column raises TableRowError.
template <TableRow T>
void from_json(const nlohmann::ordered_json& j, T& row) {
    if (!j.is_object()) throw TableRowError("row is not a JSON object");
    row = T{};
    auto one = [&](const auto& column) {
        const auto it = j.find(std::string(column.name));
        if (it == j.end() || it->is_null()) {
            if (column.required) throw TableRowError("column \"" + std::string(column.name) + "\" is missing");
            return;
        }
        auto& field = row.*column.member;
        if (!TableColumnJson::Read(*it, field))
            throw TableRowError("column \"" + std::string(column.name) + "\" must be " +
                                std::string(KindName(column.Kind())));
    };
    std::apply([&](const auto&... column) { (one(column), ...); }, T::Columns());
}

} // namespace Quillfen
