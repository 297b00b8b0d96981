/*
 * Recognises a picture's format and reads its size from the header alone, without decoding pixels.
 * Decode tries the four formats in turn, checks the size once for all of them, and then keeps the
 * original bytes.
 */
#include "engine/Picture.h"

#include <cstdint>
#include <utility>

namespace Quillfen::Engine {

namespace {
constexpr int MaxSide = 16384;   // larger than any portrait; a bigger header is a broken file

std::uint32_t Be16(std::string_view b, std::size_t at) {
    // The cast to an unsigned byte stops values from 0x80 up turning negative: 01 80 reads as 384
    // here and as 32769 in Le16.
    return (std::uint32_t(std::uint8_t(b[at])) << 8) | std::uint8_t(b[at + 1]);
}
std::uint32_t Be32(std::string_view b, std::size_t at) { return (Be16(b, at) << 16) | Be16(b, at + 2); }
std::uint32_t Le16(std::string_view b, std::size_t at) {
    return std::uint8_t(b[at]) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8);
}
std::int32_t Le32(std::string_view b, std::size_t at) {
    return static_cast<std::int32_t>(Le16(b, at) | (Le16(b, at + 2) << 16));
}

bool Png(std::string_view b, int& w, int& h) {
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    // 33 bytes are the 8-byte signature and the whole IHDR chunk, 25 bytes with its length, type
    // and checksum.
    if (b.size() < 33 || b.substr(0, 8) != signature || b.substr(12, 4) != "IHDR") return false;
    w = static_cast<int>(Be32(b, 16));
    h = static_cast<int>(Be32(b, 20));
    return true;
}

bool Jpeg(std::string_view b, int& w, int& h) {
    if (b.size() < 4 || std::uint8_t(b[0]) != 0xFF || std::uint8_t(b[1]) != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xFF) return false;
        const std::uint8_t marker = std::uint8_t(b[at + 1]);
        if (marker == 0xFF) {   // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;   // end or scan before any frame header
        const std::size_t length = Be16(b, at + 2);
        if (length < 2) return false;
        // The three excluded markers lie within the frame range but carry no picture size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return false;
            h = static_cast<int>(Be16(b, at + 5));
            w = static_cast<int>(Be16(b, at + 7));
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to the next at 20.
        at += 2 + length;
    }
    return false;
}

bool Gif(std::string_view b, int& w, int& h) {
    if (b.size() < 10 || (b.substr(0, 6) != "GIF87a" && b.substr(0, 6) != "GIF89a")) return false;
    w = static_cast<int>(Le16(b, 6));
    h = static_cast<int>(Le16(b, 8));
    return true;
}

bool Bmp(std::string_view b, int& w, int& h) {
    if (b.size() < 26 || b.substr(0, 2) != "BM") return false;
    w = Le32(b, 18);
    const std::int32_t height = Le32(b, 22);   // negative for top-down rows
    // Its negation would not fit in 32 bits.
    if (height == INT32_MIN) return false;
    h = height < 0 ? -height : height;
    return true;
}
} // namespace

std::optional<Picture> Picture::Decode(std::string bytes) {
    Picture p;
    const std::string_view b = bytes;
    if (Png(b, p._width, p._height))
        p._format = Format::Png;
    else if (Jpeg(b, p._width, p._height))
        p._format = Format::Jpeg;
    else if (Gif(b, p._width, p._height))
        p._format = Format::Gif;
    else if (Bmp(b, p._width, p._height))
        p._format = Format::Bmp;
    else
        return std::nullopt;
    // Also refuses PNG sizes too large for an int, which arrive here as negative numbers.
    if (p._width <= 0 || p._height <= 0 || p._width > MaxSide || p._height > MaxSide) return std::nullopt;
    p._bytes = std::move(bytes);
    return p;
}

} // namespace Quillfen::Engine
