/*
 * Drives the bundle cache through its blocking and its routine download and checks what the cache
 * holds afterwards. A test starts a download on a host component, steps frames with Frames, then
 * looks the url up by the same string it was downloaded under. An entry can hold a bundle or be
 * empty after a failed load, and both kinds stop a second fetch until Unload removes them. The
 * cache is static, so the entry counts asserted here rely on the fixture starting each test with
 * an empty one.
 */
#include "data/AssetBundleManager.h"
#include "data/DataTest.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillfen;

namespace {

// The "ui" bundle is on disk before a test body runs, so a lookup of it that gives null is the
// cache's doing and not a lack of files.
class AssetBundleManagerTest : public Test::DataTest {
protected:
    AssetBundleManagerTest() { Write("bundles/ui/LoginUI.json", R"({"name":"LoginUI"})"); }

    // Gives a plain path with no scheme. The string doubles as the cache key.
    std::string Url(const std::string& name) const { return (scratch / "bundles" / name).string(); }
    // The routine runs up to its first suspension inside this call, which is why the first test
    // sees a progress call before a frame has passed.
    Engine::RoutineHandle Start(Engine::Routine routine) { return host->StartRoutine(std::move(routine)); }

    Quillfen::Test::RoutineHost* host = Engine::SceneObject::Create("host")->AddComponent<Quillfen::Test::RoutineHost>();
};

TEST_F(AssetBundleManagerTest, ADownloadCachesTheBundleOnALaterFrameAndAssetsLoadOutOfIt) {
    std::vector<std::string> calls;
    // The callbacks hold `calls` by reference, so it has to outlive the routine.
    // std::to_string(0.0f) is "0.000000" and its first three characters are "0.0".
    Engine::RoutineHandle download = Start(AssetBundleManager::DownloadAssetBundle(
        Url("ui"), [&] { calls.push_back("complete"); },
        [&](float progress) { calls.push_back("progress " + std::to_string(progress).substr(0, 3)); }));
    EXPECT_EQ(AssetBundleManager::GetAssetBundle(Url("ui")), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"progress 0.0"}));
    Frames(1);
    EXPECT_FALSE(download.IsRunning());
    // The whole list is compared, so an extra progress call before "complete" would fail here.
    EXPECT_EQ(calls, (std::vector<std::string>{"progress 0.0", "complete"}));

    const std::shared_ptr<AssetBundle> bundle = AssetBundleManager::GetAssetBundle(Url("ui"));
    ASSERT_NE(bundle, nullptr);
    const Engine::ResourceResult asset = bundle->LoadAsset("LoginUI", Engine::ResourceKind::Text);
    ASSERT_TRUE(asset) << asset.error;
    EXPECT_EQ(asset.data, R"({"name":"LoginUI"})");
    // The path leads back to a file that exists in this very bundle, so the status shows that ".."
    // is refused by its form.
    EXPECT_EQ(bundle->LoadAsset("../ui/LoginUI.json").status, Engine::ResourceStatus::Refused);
}

// A cached url still takes one frame to end, so callers see the same timing whether or not there
// was work to do.
TEST_F(AssetBundleManagerTest, DownloadingACachedUrlEndsAFrameLaterAndLeavesTheEntry) {
    AssetBundleManager::DownloadAssetBundleSync(Url("ui"));
    const std::shared_ptr<AssetBundle> cached = AssetBundleManager::GetAssetBundle(Url("ui"));
    ASSERT_NE(cached, nullptr);
    int completed = 0;
    Engine::RoutineHandle again =
        Start(AssetBundleManager::DownloadAssetBundle(Url("ui"), [&] { ++completed; }, nullptr));
    EXPECT_TRUE(again.IsRunning());
    Frames(1);
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(completed, 1);
    // Pointers are compared: the bundle must be the same object, not an equal one loaded again.
    EXPECT_EQ(AssetBundleManager::GetAssetBundle(Url("ui")), cached);
    EXPECT_EQ(AssetBundleManager::Entries().size(), 1u);
}

TEST_F(AssetBundleManagerTest, AFailedLoadIsRememberedUntilTheUrlIsUnloaded) {
    Start(AssetBundleManager::DownloadAssetBundle(Url("later")));
    Frames(1);
    // One entry together with a null bundle is how a remembered failure differs from a url that
    // was not asked for.
    ASSERT_EQ(AssetBundleManager::Entries().size(), 1u);
    EXPECT_EQ(AssetBundleManager::GetAssetBundle(Url("later")), nullptr);

    // From here on a fetch would succeed, so the null below can come only from the remembered
    // failure. Both the routine and the blocking download have to respect it.
    Write("bundles/later/Thing.txt", "now here");
    Start(AssetBundleManager::DownloadAssetBundle(Url("later")));
    AssetBundleManager::DownloadAssetBundleSync(Url("later"));
    Frames(2);
    EXPECT_EQ(AssetBundleManager::GetAssetBundle(Url("later")), nullptr);   // not fetched again

    AssetBundleManager::Unload(Url("later"), false);
    EXPECT_TRUE(AssetBundleManager::Entries().empty());
    Start(AssetBundleManager::DownloadAssetBundle(Url("later")));
    Frames(1);
    ASSERT_NE(AssetBundleManager::GetAssetBundle(Url("later")), nullptr);
}

TEST_F(AssetBundleManagerTest, ALoadFromAMissingFolderOrANetworkUrlCachesAnEmptyEntry) {
    AssetBundleManager::DownloadAssetBundleSync(Url("missing"));
    // A network url gives an empty entry at once, without an exception.
    AssetBundleManager::DownloadAssetBundleSync("https://example.invalid/ui");
    EXPECT_EQ(AssetBundleManager::Entries().size(), 2u);
    EXPECT_EQ(AssetBundleManager::GetAssetBundle(Url("missing")), nullptr);
    EXPECT_EQ(AssetBundleManager::GetAssetBundle("https://example.invalid/ui"), nullptr);
    // The file scheme is accepted, and the lookup needs the prefix as well because the key is the
    // url as given.
    AssetBundleManager::DownloadAssetBundleSync("file://" + Url("ui"));
    EXPECT_NE(AssetBundleManager::GetAssetBundle("file://" + Url("ui")), nullptr);
}

// Both routines start before a frame has passed, so the second begins while the first is still
// unfinished. Each must still run its own completion callback.
TEST_F(AssetBundleManagerTest, TwoDownloadsOfOneUrlMakeOneEntryAndBothEnd) {
    int completed = 0;
    Engine::RoutineHandle first = Start(AssetBundleManager::DownloadAssetBundle(Url("ui"), [&] { ++completed; }, nullptr));
    Engine::RoutineHandle second = Start(AssetBundleManager::DownloadAssetBundle(Url("ui"), [&] { ++completed; }, nullptr));
    Frames(2);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(AssetBundleManager::Entries().size(), 1u);
    EXPECT_NE(AssetBundleManager::GetAssetBundle(Url("ui")), nullptr);
}

TEST_F(AssetBundleManagerTest, UnloadDropsTheEntryAndTheBundleStopsGivingAssets) {
    AssetBundleManager::Unload(Url("never"), true);   // no entry: nothing happens
    AssetBundleManager::DownloadAssetBundleSync(Url("ui"));
    // This reference keeps the object alive after its entry is gone, so the checks below can ask
    // the bundle itself.
    const std::shared_ptr<AssetBundle> held = AssetBundleManager::GetAssetBundle(Url("ui"));
    AssetBundleManager::Unload(Url("ui"), true);
    EXPECT_EQ(AssetBundleManager::GetAssetBundle(Url("ui")), nullptr);
    EXPECT_FALSE(held->IsLoaded());
    EXPECT_FALSE(held->LoadAsset("LoginUI"));
}

// An empty folder argument selects the fallback: the second of the two roots at first, then the
// packaged data folder once one is set, which takes precedence.
TEST_F(AssetBundleManagerTest, TheBundleUrlJoinsTheFolderOrThePackagedDataFolderWithTheName) {
    EXPECT_EQ(AssetBundleManager::BundleUrl("Bundles", "ui"), "Bundles/ui");
    Engine::Resources::SetRoots({scratch / "overlay", scratch / "shipped"});
    EXPECT_EQ(AssetBundleManager::BundleUrl("", "ui"), (scratch / "shipped" / "ui").string());
    AssetBundleManager::SetPackagedDataFolder(scratch / "package");
    EXPECT_EQ(AssetBundleManager::BundleUrl("", "ui"), (scratch / "package" / "ui").string());
}

} // namespace
