// Fills "{0}", "{1}", ... of a pattern with the given texts, the way the game's labels are written
// ("第{0}关"). A place holder without a text, or any other brace, stays as it is.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Quillfen {

class TextFormat {
public:
    TextFormat() = delete;

    static std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
        std::string out;
        out.reserve(pattern.size() + 8);
        FormatInto(out, pattern, args);
        return out;
    }
    // The same into `out`, whose room is used again: a label that changes every tap costs no allocation.
    static void FormatInto(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args) {
        out.clear();
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
                pattern[i + 1] <= '9' && static_cast<std::size_t>(pattern[i + 1] - '0') < args.size()) {
                out += *(args.begin() + (pattern[i + 1] - '0'));
                i += 2;
                continue;
            }
            out += pattern[i];
        }
    }
};

} // namespace Quillfen
