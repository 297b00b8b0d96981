// Numbers in options and script lines: the whole text must be the number (no spaces, no "+",
// nothing after it) and fit in T. ParseNumberIn also wants it finite and within [min, max]: the
// one bound rule of every count and every span of seconds (runner/RunBounds.h).
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <type_traits>

namespace Quillfen::Runner {

template <class T>
[[nodiscard]] bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

template <class T>
[[nodiscard]] bool ParseNumberIn(const std::string& text, T min, T max, T& out) {
    T value{};
    if (!ParseNumber(text, value)) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return false;
    if (!(value >= min && value <= max)) return false;
    out = value;
    return true;
}

} // namespace Quillfen::Runner
