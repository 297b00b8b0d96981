#include "screens/BeautyMainUI.h"

#include "foundation/EventManager.h"
#include "game/UpgradeEvent.h"
#include "game/UpgradeManager.h"
#include "screens/UpgradePicture.h"

namespace Quillfen {

void BeautyMainUI::ReadSettings(const nlohmann::json& settings) {
    _unlockMissionFormat = ReadText(settings, "_unlockMissionFormat");
    _metText = ReadText(settings, "_metText");
    _context.lockedTip = ReadText(settings, "_lockedTip");
    _placeholder = ReadText(settings, "_placeholder");
}

void BeautyMainUI::OnUIAwake() {
    _cellGridView = FindNodeComponent<UpgradeMainBeautyGridView>("_cellGridView");
    EventManager::Subscribe<UpgradeEvent>(EventHandler::Of(this, &BeautyMainUI::OnUpgradeEvent));
    _subscribed = true;
}

void BeautyMainUI::OnUIDestroy() {
    if (_subscribed) EventManager::UnSubscribe<UpgradeEvent>(EventHandler::Of(this, &BeautyMainUI::OnUpgradeEvent));
    _subscribed = false;
}

void BeautyMainUI::OnUIOpen() {
    UIBase::OnUIOpen();
    Redraw();
}

void BeautyMainUI::OnUpgradeEvent(const EventBase& /*e*/) { Redraw(); }

void BeautyMainUI::Redraw() {
    UpgradeManager& upgrades = UpgradeManager::Instance();
    if (!upgrades.CurrentBeautyUpgradeTableItem()) {
        ZLog::E(TAG, "BeautyMainUI; currentTd==null");
        return;
    }
    BuildContext();
    if (!_cellGridView) return;
    _cellGridView->UpdateContents(&_context);
    int equipped = 0;
    for (std::size_t i = 0; i < _context.items.size(); ++i)
        if (_context.items[i].beauty->Id == _context.equippedId) equipped = static_cast<int>(i);
    _cellGridView->JumpTo(equipped);
}

void BeautyMainUI::BuildContext() {
    UpgradeManager& upgrades = UpgradeManager::Instance();
    const auto& steps = upgrades.BeautyUpgradeTableList();
    _context.items.clear();
    _context.equippedId = upgrades.CurrentBeautyBeautyId();
    _context.unlockedCount = upgrades.CurrentBeautyNum();
    for (const BeautyTableDataItem* beauty : upgrades.DisplayBeautyList()) {
        UpgradeMainBeautyGridViewContext::Item item;
        item.beauty = beauty;
        item.cardPicture = UpgradePicture::PathOf("card", "beauty", beauty->Alias, TAG, beauty->Name, _placeholder);
        item.unlocked = upgrades.IsBeautyUnlock(*beauty);
        // Which beauty a step brings is drawn when it is taken, so a cell tells the level of the step
        // that fills its place (the n-th place, from 1, with the n-th beauty step); one met says so.
        const std::size_t place = _context.items.size() + 1;
        if (item.unlocked)
            item.unlockMission = _metText;
        else if (place < steps.size())
            item.unlockMission = FormatText(_unlockMissionFormat, std::to_string(steps[place]->Mission));
        else
            ZLog::E(TAG, "BuildContext; no beauty step for place " + std::to_string(place) + "; " + beauty->Name);
        item.awardWaiting = item.unlocked && !upgrades.IsBeautyAwardReceived(beauty->Id);
        _context.items.push_back(std::move(item));
    }
}

void BeautyMainUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    DestroySelf();
}

bool BeautyMainUI::OnBackKey() {
    OnButtonClickEvent(0);
    return true;
}

} // namespace Quillfen
