// UTF-8 text taken apart one code point at a time, for the game and the content tools alike, so
// that both agree on what one character is and on which bytes are no text at all. Header only:
// the content tools include it without linking the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Quillfen {

class Utf8 {
public:
    Utf8() = delete;

    // The byte length of the code point at `pos` (then `codePoint` holds it), or 0 where the bytes
    // there are not valid UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
    static std::size_t DecodeOne(std::string_view text, std::size_t pos, std::uint32_t& codePoint) {
        if (pos >= text.size()) return 0;
        const auto lead = static_cast<unsigned char>(text[pos]);
        std::size_t length = 0;
        std::uint32_t value = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            codePoint = lead;
            return 1;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2, value = lead & 0x1Fu, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, value = lead & 0x0Fu, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, value = lead & 0x07u, minimum = 0x10000;
        } else {
            return 0;
        }
        if (pos + length > text.size()) return 0;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[pos + k]);
            if ((next & 0xC0) != 0x80) return 0;
            value = (value << 6) | (next & 0x3Fu);
        }
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
        codePoint = value;
        return length;
    }

    // A code point of the CJK Unified Ideographs blocks.
    static constexpr bool IsHan(std::uint32_t codePoint) {
        return (codePoint >= 0x4E00 && codePoint <= 0x9FFF)      // unified ideographs
               || (codePoint >= 0x3400 && codePoint <= 0x4DBF)   // extension A
               || (codePoint >= 0x20000 && codePoint <= 0x2EBEF);  // extensions B to F
    }
};

} // namespace Quillfen
