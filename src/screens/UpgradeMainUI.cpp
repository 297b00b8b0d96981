/*
 * Opening looks up the track's current row, fills the grid with the whole track and scrolls to
 * that row's level; without a current row the grid is emptied.
 */
#include "screens/UpgradeMainUI.h"

#include "game/UpgradeManager.h"

namespace Quillfen {

void UpgradeMainUI::OnUIAwake() { _cellGridView = FindNodeComponent<UpgradeMainGridView>("_cellGridView"); }

void UpgradeMainUI::OnUIOpen() {
    UIBase::OnUIOpen();
    if (!_cellGridView) return;
    UpgradeManager& upgrades = UpgradeManager::Instance();
    const UpgradeTableDataItem* current = upgrades.CurrentRow(_track);
    if (!current) {
        ZLog::E(_tag, _noCurrentLog);
        _cellGridView->UpdateContents({});
        return;
    }
    _cellGridView->UpdateContents(upgrades.TrackRows(_track));
    // The grid is given the row's Level here, not its position in the list.
    _cellGridView->JumpTo(current->Level);
}

void UpgradeMainUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    DestroySelf();
}

bool UpgradeMainUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
