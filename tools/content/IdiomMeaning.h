// What a shipped meaning of an idiom must look like, one rule for the idiom list and the table
// checker alike: a short plain explanation, no pinyin or notes in Latin letters, no trailing mark.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quillfen::Content {

struct IdiomMeaning {
    static constexpr int MinCharacters = 6;
    static constexpr int MaxCharacters = 40;

    // Why `meaning` cannot stand for `idiom`, or nothing when it can.
    static std::optional<std::string> Fault(std::string_view idiom, std::string_view meaning);
};

}  // namespace Quillfen::Content
