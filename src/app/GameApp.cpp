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
#include "host/SimHost.h"
#include "screens/ScreenTypes.h"
#include "storage/StorageRecordStore.h"
#include "ui/UIBackKey.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

namespace Quillfen {

// Beside the binary when installed, else the source tree's.
std::filesystem::path GameApp::ShippedResources() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "resources", ec)) return exe.parent_path() / "resources";
    return QUILLFEN_SOURCE_RESOURCES;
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
    if (settings.host == "sim") KoSdkMgr::AttachHost(SimHost::Create(data));
    StartScene::Register();
}

void GameApp::Start() { Engine::Engine::Instance().LoadScene(std::string(StartScene::Name)); }

} // namespace Quillfen
