#include "screens/HomeUI.h"

#include "engine/Ref.h"
#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "ui/UIHelper.h"

namespace Quillfen {

void HomeUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case 0:
        // Power is only checked here; the result screen takes it when the level is won.
        if (PowerManager::Instance().HasEnterGameNum()) StartGame();
        else UIHelper::OpenUI(UINameCode::PowerGetUI);
        break;
    case 1: UIHelper::OpenUI(UINameCode::SettingUI); break;
    default: break;
    }
}

void HomeUI::StartGame() {
    Engine::Ref<HomeUI> self(this);
    auto openBoard = [self] {
        UIHelper::OpenUI(UINameCode::GameUI, [self] {
            if (self) self->DestroySelf();
        });
    };
    if (MissionManager::Instance().CurrentLevel() > 1) openBoard();
    else UIHelper::OpenUI(UINameCode::GameHelpUI, openBoard);
}

} // namespace Quillfen
