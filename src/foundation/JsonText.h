// JSON text written straight from values, byte for byte what nlohmann's dump(-1, ' ', false,
// replace) writes for the same values, without building its tree first: a stored record then
// costs one string instead of a node, a key and a copy for every field.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quillfen::JsonText {

// `text` as a JSON string, quotes included: the escapes the dump writes, other bytes as they
// are; text that is not valid UTF-8 is written by the dump itself (U+FFFD in place of bad bytes).
void AppendString(std::string& out, std::string_view text);
// The length AppendString writes for valid UTF-8 (bad bytes may take a little more).
std::size_t StringSize(std::string_view text);

template <class Int>
    requires(std::integral<Int> && !std::same_as<Int, bool>)
void AppendInteger(std::string& out, Int value) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    static_cast<void>(error);   // 24 places hold every 64-bit integer
    out.append(digits, end);
}

} // namespace Quillfen::JsonText
