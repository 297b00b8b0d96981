// Every reply handler of the host bridge, fed any text as the host's reply.
#include "FuzzSupport.h"

#include "host/KoSdkMgr.h"
#include "storage/SettingManager.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quillfen;
    // Each handler with the request it answers, so that the reply is read, not set aside as unasked.
    struct Handler {
        const char* name;
        void (*ask)();
    };
    static constexpr std::array<Handler, 11> handlers{{
        {"OnOpenMissionRp", [] { KoSdkMgr::OpenMissionRp([] {}); }},
        {"OnOpenLevelupRp", [] { KoSdkMgr::OpenLevelupRp([] {}); }},
        {"OnOpenEraseRp", [] { KoSdkMgr::OpenEraseRp([] {}); }},
        {"OnOpenFloatBox", [] { KoSdkMgr::OpenFloatBox([] {}); }},
        {"OnOpenVideoAd", [] { KoSdkMgr::OpenVideoAd([] {}); }},
        {"OnOpenBubbleRp", [] { KoSdkMgr::OpenBubbleRp(); }},
        {"OnOpenSetting", [] { KoSdkMgr::OpenSetting(true, true); }},
        {"OnOpenRank", [] { KoSdkMgr::OpenRank(1); }},
        {"OnRequestUserInfo", [] { KoSdkMgr::RequestUserInfo(); }},
        {"OnLoadUserData", [] { KoSdkMgr::LoadUserData(); }},
        {"OnSaveUserData", [] {}},
    }};
    Fuzz::FreshRun();
    const Handler& handler = handlers[Fuzz::Pick(data, size, handlers.size())];
    KoSdkMgr::Install();
    SettingManager::Init();
    handler.ask();
    Engine::Engine::Instance().SendMessage("KoSdkMgr", handler.name, std::string(reinterpret_cast<const char*>(data), size));
    Fuzz::StepFrames(2);
    return 0;
}
