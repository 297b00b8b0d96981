#include "screens/UpgradeMainCell.h"

#include "foundation/ZLog.h"
#include "game/UpgradeManager.h"
#include "screens/UpgradeArt.h"

#include <string>

namespace Quillfen {

namespace {

void Show(Engine::SceneObject* node, bool show) {
    if (node && node->ActiveSelf() != show) node->SetActive(show);
}

} // namespace

void UpgradeMainCell::Awake() { Bind(); }

Engine::SceneObject* UpgradeMainCell::BindNode(std::string_view child) {
    Engine::SceneObject* node = Object().Find(child);
    if (!node) ZLog::E(TAG, "template " + Object().Path() + " lacks " + std::string(child));
    return node;
}

template <class T>
T* UpgradeMainCell::BindComponent(std::string_view child) {
    Engine::SceneObject* node = BindNode(child);
    T* component = node ? node->GetComponent<T>() : nullptr;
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
    if (!row) {
        Show(icon, false);
        Show(_bgSelected, false);
        Show(_bgUnselected, false);
        Show(_bgMask, false);
        if (_nameTMP) _nameTMP->SetText({});
        if (_unlockMissionTMP) _unlockMissionTMP->SetText({});
        Show(_bgNone, true);
        return;
    }
    Show(_bgNone, false);
    UpgradeManager& upgrades = UpgradeManager::Instance();
    const UpgradeTableDataItem* current = upgrades.GetCurrentUpgradeTableItemByType(row->UpgradeType);
    if (!current) {
        ZLog::E(TAG, "UpgradeMainCell; currentItem==null");
        return;
    }
    const bool selected = current->Id == row->Id;
    Show(_bgSelected, selected);
    Show(_bgUnselected, !selected);
    Show(_bgMask, !upgrades.IsUpgradeUnlock(*row));
    Show(icon, true);
    // A cell of the rank or house grid: current above is null for a row of no track.
    const std::string_view folder = UpgradeManager::GetUpgradeTypeFolder(row->UpgradeType);
    if (_iconImg) UpgradeArt::ShowPicture(*_iconImg, "card", folder, row->Alias, row->Name, TAG);
    if (_nameTMP) _nameTMP->SetText(row->Name);
    if (_unlockMissionTMP) _unlockMissionTMP->SetText(std::to_string(row->Mission));
}

} // namespace Quillfen
