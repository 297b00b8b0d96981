// The one rule for a whole number read from JSON: a JSON integer (never a boolean, a fraction or
// a float like 2.0) that fits the C++ type. Used by the stored records, the tables and the
// global parameters alike.
#pragma once

#include "foundation/Fits.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

namespace Quillfen {

template <std::integral Int, class Json>
    requires(!std::same_as<Int, bool>)
std::optional<Int> JsonInteger(const Json& j) {
    if (j.is_number_unsigned()) {
        const auto v = j.template get<std::uint64_t>();
        if (!Fits<Int>(v)) return std::nullopt;
        return static_cast<Int>(v);
    }
    if (!j.is_number_integer()) return std::nullopt;
    const auto v = j.template get<std::int64_t>();
    if (!Fits<Int>(v)) return std::nullopt;
    return static_cast<Int>(v);
}

} // namespace Quillfen
