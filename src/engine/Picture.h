// An encoded picture (PNG, JPEG, GIF or BMP) whose header has been checked and measured.
// Decode() accepts only bytes that start like one of those formats and carry a sane size;
// the front-end turns the bytes into a texture when it draws them. It never decodes pixels.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quillfen::Engine {

class Picture {
public:
    enum class Format { Png, Jpeg, Gif, Bmp };

    // The picture, or nothing when the bytes are not a picture of a known format.
    [[nodiscard]] static std::optional<Picture> Decode(std::string bytes);

    Format ImageFormat() const { return _format; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Bytes() const { return _bytes; }

private:
    Picture() = default;
    Format _format = Format::Png;
    int _width = 0, _height = 0;
    std::string _bytes;
};

} // namespace Quillfen::Engine
