// The guard for JSON text that comes from outside the program (host replies, records, cloud
// copies, the development host's file, tables, templates, script lines): the JSON library copies
// and destroys values recursively, so text nested past MaxJsonDepth is refused before it is parsed.
// The count is a plain scan (strings and their escapes skipped), linear and without recursion.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quillfen::Engine {

inline constexpr std::size_t MaxJsonDepth = 256;   // far past any record, reply or template of ours

std::size_t JsonDepth(std::string_view text);   // deepest nesting of arrays and objects

// Why the text may not be parsed ("nested deeper than 256 levels"), or nothing when it may.
std::optional<std::string> JsonTooDeep(std::string_view text);

// Json::parse behind the guard: too deep throws std::invalid_argument with the reason above,
// text that is not JSON throws the JSON library's parse error.
template <class Json>
[[nodiscard]] Json ParseOutsideJson(std::string_view text) {
    if (std::optional<std::string> why = JsonTooDeep(text)) throw std::invalid_argument(*why);
    return Json::parse(text);
}

} // namespace Quillfen::Engine
