// Keeps every resource bundle the game has loaded, by URL, until it is unloaded. It knows nothing
// of what is inside: the screen, table and audio loaders look a bundle up and read assets from it.
// An entry without a bundle marks a URL that was tried and failed; only Unload lets it be retried.
#pragma once

#include "data/AssetBundle.h"
#include "engine/Routine.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Quillfen {

class AssetBundleManager {
public:
    AssetBundleManager() = delete;

    struct AssetBundleRef {
        std::string Url;
        std::shared_ptr<AssetBundle> bundle;   // null when the load failed
    };

    // The cached bundle for exactly this URL; null when there is no entry or it holds none.
    static std::shared_ptr<AssetBundle> GetAssetBundle(std::string_view url);
    // A routine that loads the bundle and caches it; run it with co_await inside a routine.
    // Already cached: ends a frame later. Being loaded by another download: ends when that one has.
    // completeCallback runs once the entry is there (in those two cases too); progressCallback
    // gets the progress (0..1) on each step in which the load is not done yet.
    static Engine::Routine DownloadAssetBundle(std::string url);
    static Engine::Routine DownloadAssetBundle(std::string url, std::function<void()> completeCallback,
                                               std::function<void(float)> progressCallback);
    // Loads the bundle at once and caches it, whether or not the load succeeded.
    static void DownloadAssetBundleSync(std::string_view url);
    // Drops the entry (unloading its bundle); nothing happens when there is no entry.
    static void Unload(std::string_view url, bool allObjects);

    // The asset location rule: folder joined with bundleName, the folder being the packaged data
    // folder when url is empty.
    static std::string BundleUrl(std::string_view url, std::string_view bundleName);
    // The read-only folder shipped with the game; the last resource root unless set.
    static std::filesystem::path PackagedDataFolder();
    static void SetPackagedDataFolder(std::filesystem::path folder);

    static const std::map<std::string, AssetBundleRef, std::less<>>& Entries();   // s_dictAssetBundleRefs
    static void ResetForTest();
};

} // namespace Quillfen
