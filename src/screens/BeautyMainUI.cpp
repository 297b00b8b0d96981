/*
 * Fills a grid with the manager's display list and scrolls it to the equipped beauty, on opening
 * and again after each UpgradeEvent. OnUIAwake subscribes and OnUIDestroy unsubscribes, with
 * _subscribed recording that there is a subscription to undo.
 */
#include "screens/BeautyMainUI.h"

#include "foundation/EventManager.h"
#include "game/UpgradeEvent.h"
#include "game/UpgradeManager.h"

namespace Quillfen {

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
    if (!_cellGridView) return;
    const auto& beauties = upgrades.DisplayBeautyList();
    _cellGridView->UpdateContents(beauties);
    // Stays 0 when no entry has the equipped id, so the grid then jumps to its first cell. If the
    // match is the third entry, JumpTo gets 2.
    int equipped = 0;
    for (std::size_t i = 0; i < beauties.size(); ++i)
        if (beauties[i]->Id == upgrades.CurrentBeautyBeautyId()) equipped = static_cast<int>(i);
    _cellGridView->JumpTo(equipped);
}

void BeautyMainUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    DestroySelf();
}

bool BeautyMainUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
