// The start scene "home": the entry object with Main, the host bridge's listener "KoSdkMgr" and
// the camera. Loading it again builds all three again; the new Main then only logs.
#pragma once

#include <string_view>

namespace Quillfen {

class StartScene {
public:
    StartScene() = delete;
    static constexpr std::string_view Name = "home";
    static constexpr std::string_view EntryObjectName = "GameEntry";
    static constexpr std::string_view CameraObjectName = "Main Camera";

    static void Register();   // makes "home" loadable
    static void Build();      // the scene's objects, as a load builds them
};

} // namespace Quillfen
