/*
 * Strict UTF-8 decoding sits behind both public functions: each hands a position to DecodeOne and
 * relies on the byte length it returns. SplitUtf8 steps through a text by that length and gives up
 * at the first bad sequence, while IsHanCharacter demands that one sequence cover its whole
 * argument.
 */
#include "Utf8.h"

#include <cstdint>

namespace Quillfen::Content {

namespace {

// Decodes one code point at `pos`; returns its byte length, 0 when the bytes are not valid UTF-8.
size_t DecodeOne(std::string_view text, size_t pos, uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = 0;
    uint32_t value = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2; value = lead & 0x1F; minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3; value = lead & 0x0F; minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4; value = lead & 0x07; minimum = 0x10000;
    } else {
        return 0;
    }
    // Tested before the loop, so a sequence cut off by the end of the text is refused, not read
    // past.
    if (pos + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E4 B8 80 goes from 4 to 0x138 to 0x4E00.
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 would decode to 0, below 0x80.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    codePoint = value;
    return length;
}

}  // namespace

std::optional<std::vector<std::string>> SplitUtf8(std::string_view text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        uint32_t codePoint = 0;
        const size_t length = DecodeOne(text, pos, codePoint);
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
    // A failed decode returns 0, which never equals the size of a non-empty string.
    if (character.empty() || DecodeOne(character, 0, codePoint) != character.size()) {
        return false;
    }
    return (codePoint >= 0x4E00 && codePoint <= 0x9FFF)     // unified ideographs
        || (codePoint >= 0x3400 && codePoint <= 0x4DBF)     // extension A
        || (codePoint >= 0x20000 && codePoint <= 0x2EBEF);  // extensions B to F
}

}  // namespace Quillfen::Content
