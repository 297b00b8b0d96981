/*
 * Draws one cell of an upgrade track's grid from a table row, or an empty place when the row is
 * null. The parts are looked up once, on Awake or the first fill, and kept as pointers that stay
 * null where the template lacks them. Each fill then compares the row with the current one of its
 * own track to choose the background, and asks UpgradeManager whether the mask is needed. Nothing
 * is remembered between fills, so every row drawn sets its picture and texts anew.
 */
#include "screens/UpgradeMainCell.h"

#include "foundation/ZLog.h"
#include "game/UpgradeManager.h"
#include "screens/UpgradeArt.h"
#include "ui/UIHelper.h"

#include <string>

namespace Quillfen {

void UpgradeMainCell::Awake() { Bind(); }

// Logs a missing child and returns null, so the caller goes on with the other parts.
Engine::SceneObject* UpgradeMainCell::BindNode(std::string_view child) {
    Engine::SceneObject* node = Object().Find(child);
    if (!node) ZLog::E(TAG, "template " + Object().Path() + " lacks " + std::string(child));
    return node;
}

template <class T>
T* UpgradeMainCell::BindComponent(std::string_view child) {
    Engine::SceneObject* node = BindNode(child);
    T* component = node ? node->GetComponent<T>() : nullptr;
    // Logged only when the node exists, as BindNode has already reported a missing one.
    if (node && !component) ZLog::E(TAG, "template " + Object().Path() + " lacks " + std::string(child) + " with the component it needs");
    return component;
}

void UpgradeMainCell::Bind() {
    if (_bound) return;
    _bound = true;
    _bgSelected = BindNode("_bgSelected");
    _bgUnselected = BindNode("_bgUnselected");
    _bgNone = BindNode("_bgNone");
    _bgMask = BindNode("_bgMask");
    _iconImg = BindComponent<Engine::Image>("_iconImg");
    _nameTMP = BindComponent<Engine::Label>("_nameTMP");
    _unlockMissionTMP = BindComponent<Engine::Label>("_unlockMissionTMP");
}

void UpgradeMainCell::UpdateContent(const UpgradeTableDataItem* row) {
    Bind();
    Engine::SceneObject* icon = _iconImg ? &_iconImg->Object() : nullptr;
    // An empty place clears what a previous row may have left in the cell, then shows the
    // background for none.
    if (!row) {
        UIHelper::SetShown(icon, false);
        UIHelper::SetShown(_bgSelected, false);
        UIHelper::SetShown(_bgUnselected, false);
        UIHelper::SetShown(_bgMask, false);
        if (_nameTMP) _nameTMP->SetText({});
        if (_unlockMissionTMP) _unlockMissionTMP->SetText({});
        UIHelper::SetShown(_bgNone, true);
        return;
    }
    UIHelper::SetShown(_bgNone, false);
    UpgradeManager& upgrades = UpgradeManager::Instance();
    const UpgradeTableDataItem* current = upgrades.GetCurrentUpgradeTableItemByType(row->UpgradeType);
    if (!current) {
        ZLog::E(TAG, "UpgradeMainCell; currentItem==null");
        return;
    }
    // Compared by Id within the row's own track, so a row of one track is never marked by the
    // progress of another.
    const bool selected = current->Id == row->Id;
    UIHelper::SetShown(_bgSelected, selected);
    UIHelper::SetShown(_bgUnselected, !selected);
    UIHelper::SetShown(_bgMask, !upgrades.IsUpgradeUnlock(*row));
    UIHelper::SetShown(icon, true);
    // A cell of the rank or house grid: current above is null for a row of no track.
    const std::string_view folder = UpgradeManager::GetUpgradeTypeFolder(row->UpgradeType);
    if (_iconImg) UpgradeArt::ShowPicture(*_iconImg, "card", folder, row->Alias, row->Name, TAG);
    if (_nameTMP) _nameTMP->SetText(row->Name);
    if (_unlockMissionTMP) _unlockMissionTMP->SetText(std::to_string(row->Mission));
}

} // namespace Quillfen
