/*
 * Looks up resource files under an ordered list of root folders, where the first root that has the
 * file wins. The list is made on first use with the shipped resources as its only root, and
 * SetRoots replaces it whole.
 */
#include "frontend/AssetFiles.h"

#include "engine/ResetRegistry.h"

#include <filesystem>

namespace Quillfen::Frontend {

namespace {

std::vector<std::string>& RootList() {
    static std::vector<std::string> roots = [] {
        // Runs once, with the static's initialisation, so the reset is registered only if the list
        // was ever used.
        Engine::ResetRegistry::Add(reinterpret_cast<const void*>(&AssetFiles::ResetForTest), &AssetFiles::ResetForTest);
        return std::vector<std::string>{QUILLFEN_SOURCE_RESOURCES};
    }();
    return roots;
}

bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    // Checked part by part: "Sprites/../x" is refused, while a name such as "a..b.png" passes.
    for (const auto& part : std::filesystem::path(path)) if (part == "..") return false;
    return true;
}

} // namespace

void AssetFiles::SetRoots(std::vector<std::string> roots) { RootList() = std::move(roots); }

const std::vector<std::string>& AssetFiles::Roots() { return RootList(); }

std::optional<std::string> AssetFiles::Find(std::string_view path) {
    if (!SafeRelative(path)) return std::nullopt;
    std::error_code error;
    for (const std::string& root : RootList()) {
        // An empty root would make the path relative to the working directory.
        if (root.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(root) / path;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> AssetFiles::Find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (std::filesystem::path(path).has_extension()) return Find(path);
    // Each extension goes through all the roots before the next is tried, so an earlier extension
    // in a later root beats a later extension in the first root. Extensions bring their own dot,
    // since they are simply appended.
    for (std::string_view extension : extensions)
        if (auto found = Find(std::string(path) + std::string(extension))) return found;
    return std::nullopt;
}

void AssetFiles::ResetForTest() { RootList() = {QUILLFEN_SOURCE_RESOURCES}; }

} // namespace Quillfen::Frontend
