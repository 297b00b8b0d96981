/*
 * Opens a track's list of upgrade rows on a grid and centres the current one. The track type given
 * at construction chooses the list, and any button closes the screen.
 */
#include "screens/UpgradeMainUI.h"

#include "game/UpgradeManager.h"

namespace Quillfen {

void UpgradeMainUI::OnUIAwake() { _cellGridView = FindNodeComponent<UpgradeMainGridView>("_cellGridView"); }

void UpgradeMainUI::OnUIOpen() {
    UIBase::OnUIOpen();
    if (!_cellGridView) return;
    UpgradeManager& upgrades = UpgradeManager::Instance();
    const UpgradeTableDataItem* current = upgrades.GetCurrentUpgradeTableItemByType(_upgradeType);
    if (!current) {
        ZLog::E(_tag, _noCurrentLog);
        // An empty list clears whatever rows the grid held from an earlier opening.
        _cellGridView->UpdateContents({});
        return;
    }
    const UpgradeManager::RowList& rows = _upgradeType == UpgradeManager::StratumType
                                              ? upgrades.StratumUpgradeTableList()
                                              : upgrades.HouseUpgradeTableList();
    _cellGridView->UpdateContents(rows);
    // The level serves as the index in the list, so level 3 centres rows[3]. The jump follows the
    // fill because the grid needs its cell count first.
    _cellGridView->JumpTo(current->Level);
}

void UpgradeMainUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    DestroySelf();
}

bool UpgradeMainUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
