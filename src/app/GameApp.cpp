#include "app/GameApp.h"

#include "app/LoadingMaskUI.h"
#include "app/LoadingPageUI.h"
#include "app/LoginUI.h"
#include "app/StartScene.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "foundation/RecordStore.h"
#include "host/KoSdkMgr.h"
#include "host/LocalHost.h"
#include "screens/PowerGainedTip.h"
#include "screens/RewardPacketUI.h"
#include "screens/SaveFailedNotice.h"
#include "screens/ScreenTypes.h"
#include "storage/StorageRecordStore.h"
#include "ui/UIBackKey.h"
#include "ui/UIHelper.h"
#include "ui/UIKeyFocus.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quillfen {

namespace {

#ifndef QUILLFEN_PRELOADED_RESOURCES
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
    if (ec || root.empty()) return false;
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}
#endif

} // namespace

// An installed copy reads its own prefix's share/quillfen, wherever the prefix was moved. A binary
// of the build tree reads the source tree, so that an edit shows at the next run. Nothing else ever
// falls back to the source tree: a copy outside the build with its share folder gone stops instead.
std::filesystem::path GameApp::ShippedResources() {
#ifdef QUILLFEN_PRELOADED_RESOURCES
    return QUILLFEN_PRELOADED_RESOURCES;   // the browser build's, packed with the page
#else
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) throw std::runtime_error("cannot find the running program (/proc/self/exe: " + ec.message() + ")");
    const std::filesystem::path installed = (exe.parent_path() / QUILLFEN_INSTALLED_RESOURCES).lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed;
    if (IsInside(exe, QUILLFEN_BUILD_DIR)) return QUILLFEN_SOURCE_RESOURCES;
    throw std::runtime_error("the game's resources are missing: no folder " + installed.string());
#endif
}

void GameApp::RegisterScreenTypes() {
    Engine::ComponentRegistry::RegisterBuiltIns();
    ScreenTypes::RegisterAll();
    UIBase::Register<LoginUI>("LoginUI");
    UIBase::Register<LoadingPageUI>("LoadingPageUI");
    UIBase::Register<LoadingMaskUI>("LoadingMaskUI");
}

void GameApp::Wire(const GameAppSettings& settings) {
    const std::filesystem::path data = Engine::Platform::ResolvePersistentDataPath(settings.dataDir);
    Engine::Platform::SetPersistentDataPath(data);

    std::vector<std::filesystem::path> roots;
    if (!settings.resourcesDir.empty()) roots.emplace_back(settings.resourcesDir);
    roots.push_back(ShippedResources());
    Engine::Resources::SetRoots(std::move(roots));

    RecordStore::Install(std::make_shared<StorageRecordStore>());
    RegisterScreenTypes();
    // The UI root now, not at the first screen: its canvas declares the design size the window opens at.
    UIManager::UIRoot();
    UIBackKey::Install();
    UIKeyFocus::Install();
    SaveFailedNotice::Install();
    PowerGainedTip::Install();
    RewardPacketUI::Install();
    if (settings.host == "local") {   // the command line reads "sim" as local
        auto host = LocalHost::Create(data);
        host->SetTipHook([](const std::string& text) { UIHelper::TipMessage(text); });
        KoSdkMgr::AttachHost(std::move(host));
    }
    StartScene::Register();
}

void GameApp::Start() { Engine::Engine::Instance().LoadScene(std::string(StartScene::Name)); }

} // namespace Quillfen
