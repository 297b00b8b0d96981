// The login screen: runs the boot proper (host requests, settings, timers, the login report, the
// tables, music, the home screen) and shows a cycling loading line meanwhile. It destroys itself
// once the home screen is open; both of its routines end with it.
#pragma once

#include "engine/Label.h"
#include "engine/Routine.h"
#include "ui/UIBase.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Quillfen {

class LoginUI final : public UIBase {
public:
    static constexpr std::string_view TAG = "LoginUI";
    static constexpr std::array<std::string_view, 4> _loadingStrArr = {
        "正在加载，请稍候", "正在加载，请稍候…", "正在加载，请稍候……", "正在加载，请稍候………"};

    void OnUIAwake() override;
    void OnUIStart() override;
    void OnUIOpen() override;

    Engine::Routine ShowLoadingTxt();
    void StartLoadGame();
    Engine::Routine LoadGame();
    void OpenLoginPopup();

    const Engine::Label* LoadingLabel() const { return _loadingTMP; }

private:
    Engine::Label* _loadingTMP = nullptr;   // the template's "LoadingText"
    std::int32_t _loadingStrIndex = 0;
    Engine::RoutineHandle _loadingRoutine;
    bool _bootStarted = false;
};

} // namespace Quillfen
