// Every reply handler of the host bridge, fed any text as the host's reply.
#include "FuzzSupport.h"

#include "host/KoSdkMgr.h"
#include "storage/SettingManager.h"

#include <array>

// Each input drives one handler: Pick chooses an entry of handlers, and its bound comes from the
// array's size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr std::array<const char*, 11> handlers{
        "OnOpenMissionRp", "OnOpenLevelupRp", "OnOpenEraseRp", "OnOpenFloatBox", "OnOpenVideoAd", "OnOpenBubbleRp",
        "OnOpenSetting", "OnOpenRank", "OnRequestUserInfo", "OnLoadUserData", "OnSaveUserData"};
    using namespace Quillfen;
    Fuzz::FreshRun();
    const char* handler = handlers[Fuzz::Pick(data, size, handlers.size())];
    // SendMessage finds its receiver by name, so the listener has to be installed first.
    KoSdkMgr::Install();
    SettingManager::Init();
    // The explicit length keeps zero bytes inside the reply.
    Engine::Engine::Instance().SendMessage("KoSdkMgr", handler, std::string(reinterpret_cast<const char*>(data), size));
    // Gives work that the handler left for later frames a chance to run.
    Fuzz::StepFrames(2);
    return 0;
}
