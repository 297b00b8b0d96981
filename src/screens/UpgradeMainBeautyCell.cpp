#include "screens/UpgradeMainBeautyCell.h"

#include "audio/AudioManager.h"
#include "engine/Button.h"
#include "foundation/ZLog.h"
#include "game/UpgradeManager.h"
#include "screens/BeautyInfoUI.h"
#include "ui/UIHelper.h"

#include <string>

namespace Quillfen {

namespace {

Engine::SceneObject* Part(Engine::SceneObject& cell, std::string_view name) {
    Engine::SceneObject* node = cell.Find(name);
    if (!node) ZLog::E(UpgradeMainBeautyCell::TAG, "template " + cell.Name() + " lacks " + std::string(name));
    return node;
}

template <class T>
T* PartComponent(Engine::SceneObject& cell, std::string_view name) {
    Engine::SceneObject* node = Part(cell, name);
    return node ? node->GetComponent<T>() : nullptr;
}

void SetActive(Engine::SceneObject* node, bool active) {
    if (node && node->ActiveSelf() != active) node->SetActive(active);
}

} // namespace

void UpgradeMainBeautyCell::Awake() { Bind(); }

void UpgradeMainBeautyCell::Bind() {
    if (_bound) return;
    _bound = true;
    Engine::SceneObject& cell = Object();
    _bgSelected = Part(cell, "_bgSelected");
    _bgUnselected = Part(cell, "_bgUnselected");
    _bgNone = Part(cell, "_bgNone");
    _bgMask = Part(cell, "_bgMask");
    _redPointGO = Part(cell, "_redPointGO");
    _iconImg = PartComponent<Engine::Image>(cell, "_iconImg");
    _nameTMP = PartComponent<Engine::Label>(cell, "_nameTMP");
    _unlockMissionTMP = PartComponent<Engine::Label>(cell, "_unlockMissionTMP");
    if (auto* button = cell.GetComponent<Engine::Button>()) button->AddListener([this] { OnCellClicked(); });
}

void UpgradeMainBeautyCell::UpdateContent(const UpgradeMainBeautyGridViewContext* context, int index) {
    Bind();
    _context = context;
    _index = index;
    const bool item = context && index >= 0 && index < static_cast<int>(context->items.size());
    SetActive(_bgNone, !item);
    // A reused cell past the end keeps nothing of the beauty it showed before.
    if (_iconImg) SetActive(&_iconImg->Object(), item);
    if (_nameTMP) SetActive(&_nameTMP->Object(), item);
    if (_unlockMissionTMP) SetActive(&_unlockMissionTMP->Object(), item);
    if (!item) {
        SetActive(_bgSelected, false);
        SetActive(_bgUnselected, false);
        SetActive(_bgMask, false);
        SetActive(_redPointGO, false);
        return;
    }
    const UpgradeMainBeautyGridViewContext::Item& it = context->items[static_cast<std::size_t>(index)];
    const bool equipped = it.beauty->Id == context->equippedId;
    SetActive(_bgSelected, equipped);
    SetActive(_bgUnselected, !equipped);
    SetActive(_bgMask, !it.unlocked);
    SetActive(_redPointGO, it.awardWaiting);
    // Assigned into the strings the cell already holds: a scrolled frame builds nothing new.
    if (_iconImg && _iconImg->sprite != it.cardPicture) _iconImg->sprite = it.cardPicture;
    if (_nameTMP && _nameTMP->text != it.beauty->Name) _nameTMP->text = it.beauty->Name;
    if (_unlockMissionTMP && _unlockMissionTMP->text != it.unlockMission) _unlockMissionTMP->text = it.unlockMission;
}

void UpgradeMainBeautyCell::OnCellClicked() {
    AudioManager::PlaySound(AudioSoundCode::Click);
    UpgradeManager& upgrades = UpgradeManager::Instance();
    if (!upgrades.CurrentBeautyUpgradeTableItem()) {
        ZLog::E(TAG, "OnCellClicked; curUpgradeTd is null");
        return;
    }
    if (!_context || _index < 0 || _index >= static_cast<int>(_context->items.size())) return;
    const UpgradeMainBeautyGridViewContext::Item& it = _context->items[static_cast<std::size_t>(_index)];
    // Gated on the beauties actually unlocked (they sort first), not on the step's level: the two
    // disagree when a record holds fewer or more beauties than its steps.
    if (_index >= _context->unlockedCount || !upgrades.IsBeautyUnlock(*it.beauty)) {
        UIHelper::TipMessage(_context->lockedTip);
        return;
    }
    BeautyInfoUI::Open(it.beauty->Id);
}

} // namespace Quillfen
