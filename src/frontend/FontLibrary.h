// The CJK font every label is drawn with, found on the machine at run time, opened once per pixel
// size, weight and outline width. The file (several megabytes) is read into memory once for the
// whole process and every size is opened from that copy, not from the file again. No font at all
// is an error that names the package to install.
#pragma once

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
    const FontFile& File() const { return _file; }

    // The first installed font of the list (QUILLFEN_FONT=path[:face] first), or nothing.
    static std::optional<FontFile> Locate();

private:
    using Bytes = std::vector<unsigned char>;
    // The file's bytes, shared by every library of the process; null (logged) when unreadable.
    [[nodiscard]] static std::shared_ptr<const Bytes> Read(const std::string& path);

    FontFile _file;
    std::shared_ptr<const Bytes> _bytes;   // read at the first font asked for; outlives the fonts
    bool _read = false;
    std::map<std::tuple<int, bool, int>, TTF_Font*> _fonts;
};

} // namespace Quillfen::Frontend
