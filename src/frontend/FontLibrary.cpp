/*
 * Picks one font file when a library is built and hands out SDL_ttf fonts opened from memory. Get
 * and GetFallback both go through Open, which caches fonts in a Face and calls Read for the file's
 * bytes at the first request. DrawsBlank tells when the main font has nothing to draw for a
 * character, so that GetFallback can be asked instead. The library owns the fonts it returns:
 * callers must not close them or use them after it is gone.
 */
#include "frontend/FontLibrary.h"

#include "engine/EngineLog.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <vector>

namespace Quillfen::Frontend {

namespace {

// Debian's Chinese fonts; Noto's collection holds Simplified Chinese at face 2.
const std::vector<FontFile>& KnownFonts() {
    // Order is preference: Locate returns the first of these that is installed.
    static const std::vector<FontFile> fonts = {
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
        {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", 0},
    };
    return fonts;
}

// Fonts with the whole of pinyin, for the characters the CJK font leaves blank.
const std::vector<FontFile>& FallbackFonts() {
    static const std::vector<FontFile> fonts = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
        {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", 0},
    };
    return fonts;
}

} // namespace

std::optional<FontFile> FontLibrary::Locate() {
    std::error_code error;
    if (const char* chosen = std::getenv("QUILLFEN_FONT"); chosen && *chosen) {
        std::string path = chosen;
        long face = 0;
        // The suffix counts as a face only when all of it parses as a number: "/a/b.ttc:2" gives
        // face 2 of /a/b.ttc, while in "/a/x:y.ttf" strtol stops at the y and the colon stays part
        // of the path.
        if (auto colon = path.rfind(':'); colon != std::string::npos && colon + 1 < path.size()) {
            char* end = nullptr;
            const long parsed = std::strtol(path.c_str() + colon + 1, &end, 10);
            if (end && *end == '\0') {
                face = parsed;
                path.resize(colon);
            }
        }
        if (std::filesystem::is_regular_file(path, error)) return FontFile{path, face};
        Engine::EngineLog::Warning("font: QUILLFEN_FONT=" + std::string(chosen) + " is not a file; using the system font");
    }
    for (const FontFile& font : KnownFonts())
        if (std::filesystem::is_regular_file(font.path, error)) return font;
    return std::nullopt;
}

FontLibrary::FontLibrary() {
    // Looked for before TTF_Init: a constructor that throws never runs the destructor, so an
    // earlier TTF_Init would be left without its TTF_Quit.
    auto found = Locate();
    if (!found) {
        std::string looked;
        for (const FontFile& font : KnownFonts()) looked += " " + font.path;
        throw FontMissingError("no Chinese font found; install the Debian package fonts-wqy-microhei "
                               "(looked for" + looked + ")");
    }
    _main.file = *found;
    // TTF_Init counts its callers, so each library pairs it with one TTF_Quit.
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
}

std::shared_ptr<const FontLibrary::Bytes> FontLibrary::Read(const std::string& path) {
    static std::mutex mutex;
    // Weak pointers, so the map alone keeps no file in memory: the bytes go with the last Face
    // holding them, and a later request reads the file again.
    static std::map<std::string, std::weak_ptr<const Bytes>> read;
    // Held during the whole read, so two threads asking for the same path end up with one copy.
    const std::lock_guard lock(mutex);
    if (auto kept = read[path].lock()) return kept;
    auto bytes = std::make_shared<Bytes>();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    // Open hands the size to SDL as an int, hence the upper limit. A file that did not open has
    // size -1 and, like an empty one, ends in the error below.
    if (size > 0 && size < std::numeric_limits<int>::max()) {
        bytes->resize(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size))) bytes->clear();
    }
    if (bytes->empty()) {
        Engine::EngineLog::Error("font: cannot read " + path);
        return nullptr;
    }
    read[path] = bytes;
    return bytes;
}

FontLibrary::~FontLibrary() {
    // Fonts are closed here, while the bytes their streams read from still exist; the Face members
    // go only after this body. TTF_Quit comes last because closing a font needs the library
    // running.
    for (Face* face : {&_main, _fallback ? &*_fallback : nullptr})
        if (face)
            for (auto& [key, font] : face->fonts)
                if (font) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* FontLibrary::Open(Face& face, int pixelSize, bool bold, int outline) {
    // Clamped before the key is built, so sizes 0 and 1 share one cached font.
    if (pixelSize < 1) pixelSize = 1;
    if (outline < 0) outline = 0;
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = face.fonts.find(key); it != face.fonts.end()) return it->second;
    if (!face.read) {
        face.bytes = Read(face.file.path);
        // Set even when Read returned null, so an unreadable file is tried once per Face and not
        // again for each size.
        face.read = true;
    }
    TTF_Font* font = nullptr;
    if (face.bytes) {
        // The font reads through its own stream over the shared copy, which it frees when closed.
        SDL_RWops* stream = SDL_RWFromConstMem(face.bytes->data(), static_cast<int>(face.bytes->size()));
        if (stream) font = TTF_OpenFontIndexRW(stream, 1, pixelSize, face.file.face);
    }
    if (!font) {
        Engine::EngineLog::Error("font: cannot open " + face.file.path + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    // A null is kept too: the same size, weight and outline then returns null at once, without
    // another attempt or log line.
    face.fonts.emplace(key, font);
    return font;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold, int outline) { return Open(_main, pixelSize, bold, outline); }

bool FontLibrary::DrawsBlank(std::uint32_t codePoint) {
    // Spaces and control characters are meant to be empty, so they never count as blank; 0x3000 is
    // the ideographic space.
    if (codePoint <= 0x20 || (codePoint >= 0x7F && codePoint <= 0xA0) || codePoint == 0x3000) return false;
    if (const auto it = _blank.find(codePoint); it != _blank.end()) return it->second;
    TTF_Font* font = Get(32, false, 0);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // Blank means the font has the glyph and it moves the pen, yet its box has neither width nor
    // height. A character the font lacks altogether gives false, as does a font that failed to
    // open.
    const bool blank = font && TTF_GlyphIsProvided32(font, codePoint) &&
                       TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0 && maxX <= minX &&
                       maxY <= minY && advance > 0;
    _blank.emplace(codePoint, blank);
    return blank;
}

TTF_Font* FontLibrary::GetFallback(int pixelSize, bool bold, int outline) {
    if (!_fallbackLooked) {
        // Set before the search, so a machine with none of the fonts is searched and warned about
        // only once.
        _fallbackLooked = true;
        std::error_code error;
        for (const FontFile& font : FallbackFonts())
            if (std::filesystem::is_regular_file(font.path, error)) {
                _fallback = Face{font, nullptr, false, {}};
                break;
            }
        if (!_fallback) Engine::EngineLog::Warning("font: none of the fonts for the characters " + _main.file.path +
                                                   " leaves blank is installed (fonts-dejavu-core); they stay blank");
    }
    return _fallback ? Open(*_fallback, pixelSize, bold, outline) : nullptr;
}

} // namespace Quillfen::Frontend
