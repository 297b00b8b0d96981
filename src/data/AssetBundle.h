// One opened resource bundle. Here a bundle is a folder of asset files, named by a local path or a
// file:// URL; assets are read out of it by name with the same rules as built-in resources.
// Network URLs are not fetched: they give no bundle, as a failed download does.
#pragma once

#include "engine/ResourceRequest.h"
#include "engine/ResourceResult.h"
#include "engine/Resources.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Quillfen {

class AssetBundle {
public:
    // The bundle at `url`, or null when there is none there.
    [[nodiscard]] static std::unique_ptr<AssetBundle> Open(std::string_view url);

    const std::string& Url() const { return _url; }
    const std::filesystem::path& Folder() const { return _folder; }
    bool IsLoaded() const { return _loaded; }

    Engine::ResourceResult LoadAsset(std::string_view name, Engine::ResourceKind kind = Engine::ResourceKind::Bytes) const;
    std::shared_ptr<Engine::ResourceRequest> LoadAssetAsync(std::string_view name,
                                                            Engine::ResourceKind kind = Engine::ResourceKind::Bytes) const;
    Engine::ResourceResult ResolveAsset(std::string_view name) const;   // the file an asset is in

    // Later loads find nothing. Assets already loaded are copies the callers own, so allObjects
    // has nothing more to release.
    void Unload(bool allObjects);

private:
    AssetBundle(std::string url, std::filesystem::path folder) : _url(std::move(url)), _folder(std::move(folder)) {}
    Engine::ResourceResult Unloaded(std::string_view name) const;

    std::string _url;
    std::filesystem::path _folder;
    bool _loaded = true;
};

} // namespace Quillfen
