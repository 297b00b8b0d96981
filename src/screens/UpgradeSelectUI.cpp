/*
 * Opening picks the waiting row, or the target row where the track asks for it, and refuses one
 * that belongs to another track. Pressing the take button asks the manager again which row waits,
 * unlocks it only if it does not differ from the one shown, and opens the result screen before
 * this one goes.
 */
#include "screens/UpgradeSelectUI.h"

#include "game/UpgradeManager.h"
#include "screens/TrackScreens.h"
#include "screens/UpgradeArt.h"
#include "ui/UIHelper.h"

#include <string>

namespace Quillfen {

void UpgradeSelectUI::OnUIAwake() {
    _nameTMP = FindNodeComponent<Engine::Label>("_nameTMP");
    _iconImg = FindNodeComponent<Engine::Image>("_iconImg");
}

void UpgradeSelectUI::OnUIOpen() {
    UIBase::OnUIOpen();
    // Cleared on each opening, or a screen opened again after a take would ignore the button.
    _taken = false;
    UpgradeManager& upgrades = UpgradeManager::Instance();
    const UpgradeTableDataItem* td =
        _track.showsTarget ? upgrades.TargetUpgradeTableDataItem() : upgrades.WaitingUpgradeTableDataItem();
    if (!td || TrackOf(td->UpgradeType) != _track.track) {
        _td = nullptr;
        if (!td && _track.showsTarget)
            ZLog::E(_track.tag, "已经满级了, 不可能打开此页面");
        else
            ZLog::E(_track.tag, "打开了错误的升级选择页面; " +
                                    (td ? "upgradeId=" + std::to_string(td->Id) + ", UpgradeType=" +
                                              std::to_string(td->UpgradeType)
                                        : std::string("no row is waiting")));
        DestroySelf();
        return;
    }
    _td = td;
    if (_nameTMP) _nameTMP->SetText(td->Name);
    if (_iconImg)
        UpgradeArt::ShowPicture(*_iconImg, "main", Describe(_track.track).folder,
                                td->Alias, td->Name, _track.tag);
}

void UpgradeSelectUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg != TakeArg) {
        DestroySelf();
        return;
    }
    // A second press before the screen has gone must not take the row after this one.
    if (_taken) return;
    // Looked up afresh because the waiting row may have changed since opening. Rows are compared
    // by address, so this relies on the manager handing out the same object for the same row.
    const UpgradeTableDataItem* waiting = UpgradeManager::Instance().WaitingUpgradeTableDataItem();
    if (waiting && _td && waiting != _td) {
        // Only the row the player sees is taken; another one waits for its own screen.
        ZLog::E(_track.tag, "UnlockAndOpenResultUI; the row shown (upgradeId=" + std::to_string(_td->Id) +
                                ") no longer waits; upgradeId=" + std::to_string(waiting->Id) + " does");
    } else {
        // Stays false when nothing waits, as can happen on a screen showing the target;
        // UnlockAndOpenResultUI then only logs.
        _taken = waiting != nullptr;
        UnlockAndOpenResultUI(waiting, false);
    }
    DestroySelf();
}

bool UpgradeSelectUI::OnBackKey() { return PressCloseButton(); }   // as the close button: the row stays waiting

void UpgradeSelectUI::UnlockAndOpenResultUI(const UpgradeTableDataItem* td, bool isSpecial) {
    if (!td) {
        ZLog::E(_track.tag, _track.noRowToUnlockLog);
        return;
    }
    // td must not be null from here on. The result screen receives only the id and finds the row
    // itself, so the parameter names must match those UpgradeResultUI::OnUIOpen reads.
    UpgradeManager::Instance().UnlockUpgrade(*td, isSpecial);
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra<int>("upgradeId", td->Id);
    bag->PutExtra<bool>("isSpecial", isSpecial);
    UIHelper::OpenUI(ScreensOf(_track.track).result, bag);
}

} // namespace Quillfen
