// Whether a whole number fits the integer type Int: the one spelling of "fits 32 bits" (and of any
// other width) for the numbers read from outside, in tables, records, parameters and host replies.
#pragma once

#include <concepts>
#include <utility>

namespace Quillfen {

template <std::integral Int, std::integral V>
    requires(!std::same_as<Int, bool> && !std::same_as<V, bool>)
constexpr bool Fits(V value) {
    return std::in_range<Int>(value);
}

} // namespace Quillfen
