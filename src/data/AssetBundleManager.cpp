/*
 * Caches opened bundles by the exact text of their URL and opens them either inside a routine,
 * with the work on a worker thread, or at once in the calling code. The routine marks its URL in
 * the shared State before it starts, lets at least one frame pass, adds the entry, lifts the mark
 * and then calls back. An open that yields no bundle still gets an entry, so later downloads of
 * that URL end without trying again until the entry is removed.
 */
#include "data/AssetBundleManager.h"

#include "engine/Engine.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "engine/WorkerThreads.h"

#include <future>
#include <set>
#include <utility>

namespace Quillfen {

namespace {

struct State {
    std::map<std::string, AssetBundleManager::AssetBundleRef, std::less<>> s_dictAssetBundleRefs;
    std::set<std::string, std::less<>> loading;   // URLs whose download has not finished
    std::filesystem::path packagedDataFolder;
};

State& S() { return Engine::ResetRegistry::Static<State>(&AssetBundleManager::ResetForTest); }

// Clears the loading mark however the download routine ends, stopped early included.
struct LoadingMark {
    std::string url;
    ~LoadingMark() {
        if (!url.empty()) S().loading.erase(url);
    }
};

// emplace keeps an entry that is already there, so if DownloadAssetBundleSync caches this URL
// while a routine is still waiting, the routine's own bundle is dropped.
void AddEntry(const std::string& url, std::unique_ptr<AssetBundle> bundle) {
    S().s_dictAssetBundleRefs.emplace(url, AssetBundleManager::AssetBundleRef{url, std::move(bundle)});
}

} // namespace

std::shared_ptr<AssetBundle> AssetBundleManager::GetAssetBundle(std::string_view url) {
    const auto& map = S().s_dictAssetBundleRefs;
    const auto it = map.find(url);
    return it == map.end() ? nullptr : it->second.bundle;
}

Engine::Routine AssetBundleManager::DownloadAssetBundle(std::string url) {
    return DownloadAssetBundle(std::move(url), nullptr, nullptr);
}

Engine::Routine AssetBundleManager::DownloadAssetBundle(std::string url, std::function<void()> completeCallback,
                                                        std::function<void(float)> progressCallback) {
    State& s = S();
    if (s.s_dictAssetBundleRefs.contains(url)) {
        co_await Engine::NextFrame{};
        if (completeCallback) completeCallback();
        co_return;
    }
    if (s.loading.contains(url)) {
        // One entry per URL: wait for the download already under way instead of starting another.
        while (S().loading.contains(url)) co_await Engine::NextFrame{};
        if (completeCallback) completeCallback();
        co_return;
    }
    s.loading.insert(url);
    LoadingMark mark{url};
    // The worker holds its own copy of the URL and only opens the bundle; the map and the loading
    // set are touched by the routine itself.
    std::future<std::unique_ptr<AssetBundle>> pending =
        Engine::WorkerThreads::Run([url] { return AssetBundle::Open(url); });
    const std::uint64_t madeInFrame = Engine::Engine::Instance().FrameCount();
    // Like every asynchronous load, done no earlier than the next frame.
    while (Engine::Engine::Instance().FrameCount() <= madeInFrame) {
        if (progressCallback) progressCallback(0.0f);
        co_await Engine::NextFrame{};
    }
    // get() waits for the worker if it is not done, because the loop above counts frames and does
    // not ask the future.
    AddEntry(url, pending.get());
    S().loading.erase(url);
    // An empty url disarms the destructor. Otherwise, if the callback unloaded this URL and began
    // a new download of it, the end of this routine would erase the new download's mark.
    mark.url.clear();
    if (completeCallback) completeCallback();
}

void AssetBundleManager::DownloadAssetBundleSync(std::string_view url) {
    if (S().s_dictAssetBundleRefs.contains(url)) return;
    AddEntry(std::string(url), AssetBundle::Open(url));
}

void AssetBundleManager::Unload(std::string_view url, bool allObjects) {
    auto& map = S().s_dictAssetBundleRefs;
    const auto it = map.find(url);
    if (it == map.end()) return;
    // Callers may still share this bundle through GetAssetBundle, so dropping the map's pointer
    // alone would leave it usable; unloading it first makes their later loads find nothing.
    if (it->second.bundle) it->second.bundle->Unload(allObjects);
    it->second.bundle.reset();
    map.erase(it);
}

std::string AssetBundleManager::BundleUrl(std::string_view url, std::string_view bundleName) {
    if (!url.empty()) return Engine::Resources::Join(url, bundleName);
    return Engine::Resources::Join(PackagedDataFolder().string(), bundleName);
}

std::filesystem::path AssetBundleManager::PackagedDataFolder() {
    const State& s = S();
    if (!s.packagedDataFolder.empty()) return s.packagedDataFolder;
    const auto& roots = Engine::Resources::Roots();
    return roots.empty() ? std::filesystem::path() : roots.back();
}

void AssetBundleManager::SetPackagedDataFolder(std::filesystem::path folder) {
    S().packagedDataFolder = std::move(folder);
}

const std::map<std::string, AssetBundleManager::AssetBundleRef, std::less<>>& AssetBundleManager::Entries() {
    return S().s_dictAssetBundleRefs;
}

void AssetBundleManager::ResetForTest() {
    State& s = S();
    s.s_dictAssetBundleRefs.clear();
    s.loading.clear();
    s.packagedDataFolder.clear();
}

} // namespace Quillfen
