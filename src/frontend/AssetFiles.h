// Where the front-end finds the files behind resource paths (sprites, sounds): the overlay folder
// first, then the shipped resources/. Paths are relative ("Sprites/button.png"); nothing outside
// the roots is ever opened.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Frontend {

class AssetFiles {
public:
    AssetFiles() = delete;
    static void SetRoots(std::vector<std::string> roots);   // searched in order
    static const std::vector<std::string>& Roots();
    // The file of that resource path, or nothing when it is in no root (or climbs out of them).
    static std::optional<std::string> Find(std::string_view path);
    // The same, trying each extension in turn when the path has none of its own ("Audios/Click").
    static std::optional<std::string> Find(std::string_view path, std::initializer_list<std::string_view> extensions);
    static void ResetForTest();   // back to the shipped resources only
};

} // namespace Quillfen::Frontend
