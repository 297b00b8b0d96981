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
// Writing puts every key, in the declared order. Reading is strict and the same for every record:
// a missing key keeps the member's default and an unknown key is skipped, but a value of the wrong
// JSON type (null included), a fraction or float where an integer belongs, or a number outside the
// member's type or the field's declared range raises RecordError naming the key. Nothing is taken
// half: the storage then treats the whole record as unreadable (see storage/StorageHelper.h).
//
// Member types: bool, std::int32_t, std::int64_t, std::string, and std::map<std::string, V> of those
// (map keys are free text; a record that keys table ids writes them in decimal). An integer field's
// range applies to the values of a map as well.
#pragma once

#include "foundation/JsonInteger.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Quillfen {

template <class Owner, class Member>
struct RecordField {
    std::string_view name;
    Member Owner::*member;
    std::int64_t min = std::numeric_limits<std::int64_t>::min();   // inclusive; integers only
    std::int64_t max = std::numeric_limits<std::int64_t>::max();
};

template <class Owner, class Member>
RecordField(std::string_view, Member Owner::*) -> RecordField<Owner, Member>;
template <class Owner, class Member>
RecordField(std::string_view, Member Owner::*, std::int64_t, std::int64_t) -> RecordField<Owner, Member>;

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

// The reason a value does not fit, or an empty text when it does (then `out` holds it).
inline std::string Read(const Json& j, bool& out, std::int64_t, std::int64_t) {
    if (!j.is_boolean()) return "must be true or false";
    out = j.get<bool>();
    return {};
}
inline std::string Read(const Json& j, std::string& out, std::int64_t, std::int64_t) {
    if (!j.is_string()) return "must be a string";
    out = j.get<std::string>();
    return {};
}
template <class Int>
    requires(std::integral<Int> && !std::same_as<Int, bool>)
std::string Read(const Json& j, Int& out, std::int64_t min, std::int64_t max) {
    const std::optional<Int> v = JsonInteger<Int>(j);
    if (!v) return "must be a whole number of " + std::to_string(sizeof(Int) * 8) + " bits";
    if (static_cast<std::int64_t>(*v) < min || static_cast<std::int64_t>(*v) > max)
        return "must be from " + std::to_string(min) + " to " + std::to_string(max);
    out = *v;
    return {};
}
template <class V>
std::string Read(const Json& j, std::map<std::string, V>& out, std::int64_t min, std::int64_t max) {
    if (!j.is_object()) return "must be an object";
    std::map<std::string, V> read;
    for (const auto& [key, value] : j.items()) {
        std::string why = Read(value, read[key], min, max);
        if (!why.empty()) return "member \"" + key + "\" " + why;
    }
    out = std::move(read);
    return {};
}

} // namespace RecordFieldJson

template <StoredRecord T>
void to_json(nlohmann::ordered_json& j, const T& record) {
    j = nlohmann::ordered_json::object();
    std::apply([&](const auto&... field) { ((j[std::string(field.name)] = record.*field.member), ...); },
               T::Fields());
}

template <StoredRecord T>
void from_json(const nlohmann::ordered_json& j, T& record) {
    if (!j.is_object()) throw RecordError(std::string(T::FullName) + " is not a JSON object");
    T read{};
    auto one = [&](const auto& field) {
        const auto it = j.find(std::string(field.name));
        if (it == j.end()) return;
        const std::string why = RecordFieldJson::Read(*it, read.*field.member, field.min, field.max);
        if (!why.empty())
            throw RecordError(std::string(T::FullName) + " key \"" + std::string(field.name) + "\" " + why);
    };
    std::apply([&](const auto&... field) { (one(field), ...); }, T::Fields());
    record = std::move(read);
}

} // namespace Quillfen
