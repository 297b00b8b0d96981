// The CJK font every label is drawn with, found on the machine at run time, opened once per pixel
// size, weight and outline width. The file (several megabytes) is read into memory once for the
// whole process and every size is opened from that copy, not from the file again. No font at all
// is an error that names the package to install. A second font stands in for the few characters
// the CJK font holds only as empty glyphs (WenQuanYi Micro Hei's third-tone pinyin vowels ǎ ǐ ǒ ǔ ǚ).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Quillfen::Frontend {

struct FontFile {
    std::string path;
    long face = 0;   // index inside a collection (.ttc)
};

class FontMissingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FontLibrary {
public:
    FontLibrary();    // finds the font file; throws FontMissingError when there is none
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font at that pixel size (at least 1), synthetic bold and outline as asked; null if it cannot open.
    TTF_Font* Get(int pixelSize, bool bold, int outline);
    const FontFile& File() const { return _main.file; }
    // True when the font maps the code point to a glyph with no outline, where a character should
    // show (not a space or a control character); asked once per code point.
    bool DrawsBlank(std::uint32_t codePoint);
    // The stand-in font at that size (the first installed of the fallback list), or null: then the
    // character stays blank.
    TTF_Font* GetFallback(int pixelSize, bool bold, int outline);

    // The first installed font of the list (QUILLFEN_FONT=path[:face] first), or nothing.
    static std::optional<FontFile> Locate();

private:
    using Bytes = std::vector<unsigned char>;
    // The file's bytes, shared by every library of the process; null (logged) when unreadable.
    [[nodiscard]] static std::shared_ptr<const Bytes> Read(const std::string& path);

    struct Face {
        FontFile file;
        std::shared_ptr<const Bytes> bytes;   // read at the first font asked for; outlives the fonts
        bool read = false;
        std::map<std::tuple<int, bool, int>, TTF_Font*> fonts;
    };
    static TTF_Font* Open(Face& face, int pixelSize, bool bold, int outline);

    Face _main;
    std::optional<Face> _fallback;   // looked for at the first character that needs it
    bool _fallbackLooked = false;
    std::map<std::uint32_t, bool> _blank;
};

} // namespace Quillfen::Frontend
