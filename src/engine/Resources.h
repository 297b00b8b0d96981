// Files the game loads by relative path ("TableDatas/TableGlobal", "UIs/Home/LoginUI.json") from a
// list of root folders: an overlay first, then the shipped resources folder. A path may leave out
// the file's extension. No path can read outside the roots; a failed read is a result, never a throw.
// Knows nothing of what the files hold; the game's loaders parse them.
#pragma once

#include "engine/ResourceRequest.h"
#include "engine/ResourceResult.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Engine {

enum class ResourceKind {
    Bytes,        // the file as it is
    Text,         // UTF-8 text; a leading byte-order mark is dropped, other bytes give NotText
    // The file's bytes in its mapping (ResourceResult::mapped), for a big text read once by a parser
    // that checks UTF-8 itself: a byte-order mark is dropped, the rest is not looked at here;
    // CheckedText tells NotText afterwards, as Text would have.
    MappedText,
};

class Resources {
public:
    Resources() = delete;

    // Searched in order, so the first folder overrides the later ones. Set once at start.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();

    // Why a path is refused (absolute, a "." or ".." or empty segment, a backslash), or nothing.
    [[nodiscard]] static std::optional<std::string> CheckPath(std::string_view path);
    // folder joined with name by "/", as the asset location rule has it ("Audios/" + "Click").
    static std::string Join(std::string_view folder, std::string_view name);

    // The file a path stands for: the exact file in the first root that has it, else, when the
    // last name has no dot, a file of that name with any extension (the first in name order).
    // Nothing is read.
    static ResourceResult Resolve(std::string_view path);
    static ResourceResult Load(std::string_view path, ResourceKind kind = ResourceKind::Bytes);
    [[nodiscard]] static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, ResourceKind kind = ResourceKind::Bytes);

    // The same within other folders (a resource bundle is one), with the same path rules.
    static ResourceResult ResolveIn(const std::vector<std::filesystem::path>& roots, std::string_view path);
    static ResourceResult LoadFrom(const std::vector<std::filesystem::path>& roots, std::string_view path,
                                   ResourceKind kind = ResourceKind::Bytes);
    static std::shared_ptr<ResourceRequest> LoadAsyncFrom(std::vector<std::filesystem::path> roots,
                                                          std::string_view path,
                                                          ResourceKind kind = ResourceKind::Bytes);

    // A MappedText result as a Text load would have given it: NotText when it is not UTF-8.
    static ResourceResult CheckedText(ResourceResult mapped);

    static void ResetForTest();   // no roots
};

} // namespace Quillfen::Engine
