// The keys of a stored record, declared once and used both to write and to read it, the way
// data/TableColumn.h declares the columns of a table row:
//
//   struct PowerStoData {
//       std::int32_t Num = 0;
//       Engine::Ticks LastRecoveryTicks = 0;
//       static constexpr std::string_view FullName = "Quillfen.PowerStoData";
//       static constexpr auto Fields() {
//           return std::tuple{RecordField{"Num", &PowerStoData::Num, 0, 999'999},
//                             RecordField{"LastRecoveryTicks", &PowerStoData::LastRecoveryTicks}};
//       }
//   };
//
// Writing puts every key, in the declared order. Reading is the same for every record, field by
// field: a missing key keeps the member's default and an unknown key is skipped; a whole number
// outside the member's type or the field's declared range takes the member's default with a
// warning naming the key (in a map, only that entry is left out), and the record's other fields
// stay. A value of the wrong JSON type (null included), or a fraction or float where an integer
// belongs, raises RecordError naming the key: such a text is no record of this kind at all, and
// the storage treats the whole text as unreadable (rule 5 of storage/RecordSync.h).
//
// A key added to a record after copies of it were stored (AddedField) is read more gently: a value
// of the wrong type there takes the member's default with a warning, as one out of range does, and
// the record's other fields stay.
//
// Member types: bool, std::int32_t, std::int64_t, std::string, std::map<std::string, V> of those
// (map keys are free text; a record that keys table ids writes them in decimal) and std::vector<V>
// of those (a JSON array, whose order means something: one entry out of range takes the whole list
// to its default, one of the wrong kind makes the list of the wrong type). An integer field's range
// applies to the values of a map or a list as well.
#pragma once

#include "foundation/JsonInteger.h"
#include "foundation/JsonText.h"
#include "foundation/ZLog.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Quillfen {

template <class Owner, class Member>
struct RecordField {
    std::string_view name;
    Member Owner::*member;
    std::int64_t min = std::numeric_limits<std::int64_t>::min();   // inclusive; integers only
    std::int64_t max = std::numeric_limits<std::int64_t>::max();
    bool wrongTypeTakesDefault = false;   // AddedField: a value of the wrong type is taken as missing
};

template <class Owner, class Member>
RecordField(std::string_view, Member Owner::*) -> RecordField<Owner, Member>;
template <class Owner, class Member>
RecordField(std::string_view, Member Owner::*, std::int64_t, std::int64_t) -> RecordField<Owner, Member>;

template <class Owner, class Member>
constexpr RecordField<Owner, Member> AddedField(std::string_view name, Member Owner::*member,
                                                std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                                                std::int64_t max = std::numeric_limits<std::int64_t>::max()) {
    return {name, member, min, max, true};
}

template <class T>
concept StoredRecord = requires {
    { T::FullName } -> std::convertible_to<std::string_view>;
    T::Fields();
};

// A stored record that breaks its declaration; the message names the key and what was wrong.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace RecordFieldJson {

using Json = nlohmann::ordered_json;

inline constexpr std::string_view TAG = "ZZ[RecordField]";

// How a value fits its member: it does (then `out` holds it), it is a number out of range (`out`
// keeps what it had), or it is of the wrong kind.
struct Fit {
    enum Kind { Taken, OutOfRange, WrongType } kind = Taken;
    std::string why;   // empty when taken
};

inline Fit Read(const Json& j, bool& out, std::int64_t, std::int64_t) {
    if (!j.is_boolean()) return {Fit::WrongType, "must be true or false"};
    out = j.get<bool>();
    return {};
}
inline Fit Read(const Json& j, std::string& out, std::int64_t, std::int64_t) {
    if (!j.is_string()) return {Fit::WrongType, "must be a string"};
    out = j.get<std::string>();
    return {};
}
// A number the parser could keep only as a float because no 64-bit integer holds it is a whole
// number out of range, not a fraction.
inline bool BeyondEveryInteger(const Json& j) {
    return j.is_number_float() && std::abs(j.get<double>()) >= 9223372036854775808.0;
}
template <class Int>
    requires(std::integral<Int> && !std::same_as<Int, bool>)
Fit Read(const Json& j, Int& out, std::int64_t min, std::int64_t max) {
    const std::string bits = std::to_string(sizeof(Int) * 8);
    if (!j.is_number_integer() && !BeyondEveryInteger(j)) return {Fit::WrongType, "must be a whole number of " + bits + " bits"};
    const std::optional<Int> v = JsonInteger<Int>(j);
    if (!v) return {Fit::OutOfRange, "is " + j.dump() + ", more than " + bits + " bits hold"};
    if (static_cast<std::int64_t>(*v) < min || static_cast<std::int64_t>(*v) > max)
        return {Fit::OutOfRange, "is " + j.dump() + ", not from " + std::to_string(min) + " to " + std::to_string(max)};
    out = *v;
    return {};
}
// An entry out of range is left out (with its reason in `dropped`); one of the wrong kind refuses
// the whole map.
template <class V>
Fit Read(const Json& j, std::map<std::string, V>& out, std::int64_t min, std::int64_t max,
         std::vector<std::string>* dropped = nullptr) {
    if (!j.is_object()) return {Fit::WrongType, "must be an object"};
    std::map<std::string, V> read;
    for (const auto& [key, value] : j.items()) {
        V v{};
        const Fit fit = Read(value, v, min, max);
        if (fit.kind == Fit::WrongType) return {Fit::WrongType, "member \"" + key + "\" " + fit.why};
        if (fit.kind == Fit::OutOfRange) {
            if (dropped) dropped->push_back("member \"" + key + "\" " + fit.why);
            continue;
        }
        read[key] = std::move(v);
    }
    out = std::move(read);
    return {};
}

// A list is taken whole or not at all: an entry left out would move every entry after it.
template <class V>
Fit Read(const Json& j, std::vector<V>& out, std::int64_t min, std::int64_t max) {
    if (!j.is_array()) return {Fit::WrongType, "must be an array"};
    std::vector<V> read;
    read.reserve(j.size());
    for (std::size_t k = 0; k < j.size(); ++k) {
        V v{};
        const Fit fit = Read(j[k], v, min, max);
        if (fit.kind != Fit::Taken) return {fit.kind, "entry " + std::to_string(k) + " " + fit.why};
        read.push_back(std::move(v));
    }
    out = std::move(read);
    return {};
}

template <class T>
inline constexpr bool IsMap = false;
template <class V>
inline constexpr bool IsMap<std::map<std::string, V>> = true;

template <class Member>
std::string DefaultText(const Member& value) {
    if constexpr (std::integral<Member>) return std::to_string(value);
    else return "empty";
}

} // namespace RecordFieldJson

template <StoredRecord T>
void to_json(nlohmann::ordered_json& j, const T& record) {
    j = nlohmann::ordered_json::object();
    std::apply([&](const auto&... field) { ((j[std::string(field.name)] = record.*field.member), ...); },
               T::Fields());
}

namespace RecordFieldJson {

inline void AppendValue(std::string& out, bool value) { out.append(value ? "true" : "false"); }
inline void AppendValue(std::string& out, const std::string& value) { JsonText::AppendString(out, value); }
template <class Int>
    requires(std::integral<Int> && !std::same_as<Int, bool>)
void AppendValue(std::string& out, Int value) {
    JsonText::AppendInteger(out, value);
}
template <class V>
void AppendValue(std::string& out, const std::vector<V>& list);
template <class V>
void AppendValue(std::string& out, const std::map<std::string, V>& map) {
    out.push_back('{');
    for (const auto& [key, value] : map) {
        if (out.back() != '{') out.push_back(',');
        JsonText::AppendString(out, key);
        out.push_back(':');
        AppendValue(out, value);
    }
    out.push_back('}');
}
template <class V>
void AppendValue(std::string& out, const std::vector<V>& list) {
    out.push_back('[');
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (k > 0) out.push_back(',');
        AppendValue(out, list[k]);
    }
    out.push_back(']');
}

} // namespace RecordFieldJson

// The record's JSON text as StorageHelper stores it: the same bytes as the dump of to_json's
// object, written without building that object.
template <StoredRecord T>
std::string RecordText(const T& record) {
    thread_local std::string text;   // keeps its room from one save to the next
    text.assign(1, '{');
    std::apply(
        [&](const auto&... field) {
            ((text.size() > 1 ? text.push_back(',') : void(), JsonText::AppendString(text, field.name), text.push_back(':'),
              RecordFieldJson::AppendValue(text, record.*field.member)),
             ...);
        },
        T::Fields());
    text.push_back('}');
    return text;
}

template <StoredRecord T>
void from_json(const nlohmann::ordered_json& j, T& record) {
    if (!j.is_object()) throw RecordError(std::string(T::FullName) + " is not a JSON object");
    T read{};
    std::vector<std::string> warnings;
    auto one = [&](const auto& field) {
        const auto it = j.find(std::string(field.name));
        if (it == j.end()) return;
        // Appended, not added: GCC 12 warns falsely on a chain of string + literal here.
        std::string where(T::FullName);
        where.append(" key \"").append(field.name).append("\" ");
        auto& member = read.*field.member;
        RecordFieldJson::Fit fit;
        if constexpr (RecordFieldJson::IsMap<std::decay_t<decltype(member)>>) {
            std::vector<std::string> dropped;
            fit = RecordFieldJson::Read(*it, member, field.min, field.max, &dropped);
            for (const std::string& why : dropped) warnings.push_back(where + why + ": the entry is left out");
        } else {
            fit = RecordFieldJson::Read(*it, member, field.min, field.max);
        }
        if (fit.kind == RecordFieldJson::Fit::WrongType && !field.wrongTypeTakesDefault)
            throw RecordError(where + fit.why);
        if (fit.kind != RecordFieldJson::Fit::Taken)
            warnings.push_back(where + fit.why + ": it takes its default " + RecordFieldJson::DefaultText(member));
    };
    std::apply([&](const auto&... field) { (one(field), ...); }, T::Fields());
    // Told only once the whole text is known to be a record of this kind.
    for (const std::string& warning : warnings) ZLog::W(RecordFieldJson::TAG, warning);
    record = std::move(read);
}

} // namespace Quillfen
