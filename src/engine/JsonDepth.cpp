/*
 * Measures how deeply JSON text nests, without checking that it is valid, and turns a depth past
 * the limit into a refusal message.
 */
#include "engine/JsonDepth.h"

namespace Quillfen::Engine {

std::size_t JsonDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so in "a\"[" the escaped quote does not
            // end the string and the bracket is not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > deepest) deepest = depth;
            break;
        case ']':
        case '}':
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return deepest;
}

std::optional<std::string> JsonTooDeep(std::string_view text) {
    if (JsonDepth(text) <= MaxJsonDepth) return std::nullopt;
    return "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
}

} // namespace Quillfen::Engine
