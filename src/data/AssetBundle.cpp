#include "data/AssetBundle.h"

#include "engine/Engine.h"

#include <future>
#include <system_error>
#include <vector>

namespace Quillfen {

std::unique_ptr<AssetBundle> AssetBundle::Open(std::string_view url) {
    std::string_view path = url;
    if (path.starts_with("file://")) {
        path.remove_prefix(7);
    } else if (path.find("://") != std::string_view::npos) {
        return nullptr;
    }
    if (path.empty()) return nullptr;
    std::error_code ec;
    // With the error code overload, a failed lookup reads as false instead of throwing.
    if (!std::filesystem::is_directory(std::filesystem::path(std::string(path)), ec)) return nullptr;
    return std::unique_ptr<AssetBundle>(new AssetBundle(std::string(url), std::filesystem::path(std::string(path))));
}

Engine::ResourceResult AssetBundle::Unloaded(std::string_view name) const {
    Engine::ResourceResult r;
    r.status = Engine::ResourceStatus::NotFound;
    r.path = std::string(name);
    r.error = "asset \"" + std::string(name) + "\" not loaded: bundle " + _url + " was unloaded";
    return r;
}

Engine::ResourceResult AssetBundle::LoadAsset(std::string_view name, Engine::ResourceKind kind) const {
    if (!_loaded) return Unloaded(name);
    return Engine::Resources::LoadFrom({_folder}, name, kind);
}

std::shared_ptr<Engine::ResourceRequest> AssetBundle::LoadAssetAsync(std::string_view name,
                                                                     Engine::ResourceKind kind) const {
    if (!_loaded) {
        // An already fulfilled promise delivers the failure through the same request type as a
        // real load.
        std::promise<Engine::ResourceResult> done;
        done.set_value(Unloaded(name));
        return std::make_shared<Engine::ResourceRequest>(done.get_future(), Engine::Engine::Instance().FrameCount());
    }
    return Engine::Resources::LoadAsyncFrom({_folder}, name, kind);
}

Engine::ResourceResult AssetBundle::ResolveAsset(std::string_view name) const {
    if (!_loaded) return Unloaded(name);
    return Engine::Resources::ResolveIn({_folder}, name);
}

void AssetBundle::Unload(bool /*allObjects*/) { _loaded = false; }

} // namespace Quillfen
