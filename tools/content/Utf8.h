// Splits UTF-8 text into code points and tells Han characters apart; the idiom list and the tables
// both hold Chinese text and must agree on what "one character" is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Content {

// The code points of `text`, each as its own UTF-8 string; nothing when `text` is not valid UTF-8.
std::optional<std::vector<std::string>> SplitUtf8(std::string_view text);

// True when `character` is exactly one code point of the CJK Unified Ideographs blocks.
bool IsHanCharacter(std::string_view character);

}  // namespace Quillfen::Content
