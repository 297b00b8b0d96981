// The picture of an upgrade step or a beauty on a screen: "Sprite/Upgrade/<kind>/<folder>/<alias>.png"
// with kind "main" or "card". A picture the resources lack is logged under the caller's tag with
// the row's name, and the placeholder the screen's template names is shown instead, so that a
// row without art still opens its screen. Shared by the rank, house and beauty screens.
#pragma once

#include "engine/Image.h"

#include <string>
#include <string_view>

namespace Quillfen {

class UpgradePicture {
public:
    UpgradePicture() = delete;

    // The path to show: the picture, or placeholder (with a log line) when it is missing.
    static std::string PathOf(std::string_view kind, std::string_view folder, std::string_view alias,
                              std::string_view tag, std::string_view rowName, const std::string& placeholder);
    // The same, put on the image; a null image does nothing. True when the picture was there.
    static bool Show(Engine::Image* image, std::string_view kind, std::string_view folder, std::string_view alias,
                     std::string_view tag, std::string_view rowName, const std::string& placeholder);
    // Whether a resource is there (any root); nothing is read.
    static bool Exists(std::string_view path);
};

} // namespace Quillfen
