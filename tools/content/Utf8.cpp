/*
 * Both functions go through the foundation decoder, which gives the byte length of the code point
 * at a position, so a splitter and a Han test can't disagree on where a character ends.
 */
#include "Utf8.h"

#include "foundation/Utf8.h"

#include <cstdint>

namespace Quillfen::Content {

namespace {

size_t DecodeOne(std::string_view text, size_t pos, uint32_t& codePoint) {
    return Quillfen::Utf8::DecodeOne(text, pos, codePoint);
}

}  // namespace

std::optional<std::vector<std::string>> SplitUtf8(std::string_view text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        uint32_t codePoint = 0;
        const size_t length = DecodeOne(text, pos, codePoint);
        // A length of 0 marks malformed bytes; going on would leave `pos` standing still forever.
        if (length == 0) {
            return std::nullopt;
        }
        out.emplace_back(text.substr(pos, length));
        pos += length;
    }
    return out;
}

bool IsHanCharacter(std::string_view character) {
    uint32_t codePoint = 0;
    // Two three-byte characters decode to 3, not 6, and are refused.
    if (character.empty() || DecodeOne(character, 0, codePoint) != character.size()) {
        return false;
    }
    return Quillfen::Utf8::IsHan(codePoint);  // extensions B to F
}

}  // namespace Quillfen::Content
