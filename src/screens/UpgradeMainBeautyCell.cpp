/*
 * Draws one place of a scrolling beauty grid and answers a click on it. A fill sets the index
 * first and then the content, since both the level text and the click test depend on the place as
 * well as on the beauty. State is read from UpgradeManager on every fill, while the picture and
 * texts are rebuilt only when the beauty, place or unlock state differs from what was last drawn.
 * A click asks the manager again instead of relying on what the cell shows.
 */
#include "screens/UpgradeMainBeautyCell.h"

#include "audio/AudioManager.h"
#include "engine/Button.h"
#include "foundation/TextFormat.h"
#include "foundation/ZLog.h"
#include "game/UpgradeManager.h"
#include "screens/BeautyInfoUI.h"
#include "screens/UpgradeArt.h"
#include "ui/UIHelper.h"

namespace Quillfen {

namespace {

// A key that is absent or holds something other than a string is logged and gives an empty text,
// so the cell still works without it.
std::string Text(const nlohmann::json& settings, const char* key) {
    const auto it = settings.find(key);
    if (it != settings.end() && it->is_string()) return it->get<std::string>();
    ZLog::E(UpgradeMainBeautyCell::TAG, std::string("template UpgradeMainBeautyCell lacks the text ") + key);
    return {};
}

} // namespace

void UpgradeMainBeautyCell::ReadSettings(const nlohmann::json& settings) {
    _unlockMissionFormat = Text(settings, "_unlockMissionFormat");
    _metText = Text(settings, "_metText");
    _lockedTip = Text(settings, "_lockedTip");
}

void UpgradeMainBeautyCell::Awake() { Bind(); }

// Runs from both Awake and UpdateContent, so the parts are there whichever comes first. The flag
// keeps it to one pass: a second would add another listener, and one click would then run
// OnCellClicked twice. It also means a missing node is logged once and not looked for again.
void UpgradeMainBeautyCell::Bind() {
    if (_bound) return;
    _bound = true;
    Engine::SceneObject& cell = Object();
    auto node = [&](std::string_view name) {
        Engine::SceneObject* found = cell.Find(name);
        if (!found) ZLog::E(TAG, "template " + cell.Path() + " lacks " + std::string(name));
        return found;
    };
    _bgSelected = node("_bgSelected");
    _bgUnselected = node("_bgUnselected");
    _bgNone = node("_bgNone");
    _bgMask = node("_bgMask");
    _redPointGO = node("_redPointGO");
    if (Engine::SceneObject* icon = node("_iconImg")) _iconImg = icon->GetComponent<Engine::Image>();
    if (Engine::SceneObject* name = node("_nameTMP")) _nameTMP = name->GetComponent<Engine::Label>();
    if (Engine::SceneObject* mission = node("_unlockMissionTMP")) _unlockMissionTMP = mission->GetComponent<Engine::Label>();
    if (auto* button = cell.GetComponent<Engine::Button>()) button->AddListener([this] { OnCellClicked(); });
}

void UpgradeMainBeautyCell::UpdateContent(const BeautyTableDataItem* beauty) {
    Bind();
    _beauty = beauty;
    Engine::SceneObject* icon = _iconImg ? &_iconImg->Object() : nullptr;
    UIHelper::SetShown(_bgNone, !beauty);
    // A reused cell past the end keeps nothing of the beauty it showed before.
    UIHelper::SetShown(icon, beauty != nullptr);
    if (_nameTMP) UIHelper::SetShown(&_nameTMP->Object(), beauty != nullptr);
    if (_unlockMissionTMP) UIHelper::SetShown(&_unlockMissionTMP->Object(), beauty != nullptr);
    if (!beauty) {
        UIHelper::SetShown(_bgSelected, false);
        UIHelper::SetShown(_bgUnselected, false);
        UIHelper::SetShown(_bgMask, false);
        UIHelper::SetShown(_redPointGO, false);
        // Forgetting the beauty makes the next fill with a row rebuild the picture and texts, as
        // no row equals null.
        _shownBeauty = nullptr;
        return;
    }
    UpgradeManager& upgrades = UpgradeManager::Instance();
    const bool equipped = beauty->Id == upgrades.CurrentBeautyBeautyId();
    const bool unlocked = upgrades.IsBeautyUnlock(*beauty);
    // These four are set before the early return below, because the equipped beauty and the award
    // can change while beauty, place and unlock state stay the same.
    UIHelper::SetShown(_bgSelected, equipped);
    UIHelper::SetShown(_bgUnselected, !equipped);
    UIHelper::SetShown(_bgMask, !unlocked);
    UIHelper::SetShown(_redPointGO, unlocked && !upgrades.IsBeautyAwardReceived(beauty->Id));
    // The place is part of the test because a locked cell's text depends on it: the same beauty
    // moved from index 4 to 5 needs another level. _shownUnlocked is an int so that its initial -1
    // matches neither state.
    if (_shownBeauty == beauty && _shownIndex == _index && _shownUnlocked == static_cast<int>(unlocked)) return;
    _shownBeauty = beauty;
    _shownIndex = _index;
    _shownUnlocked = static_cast<int>(unlocked);
    if (_iconImg) UpgradeArt::ShowPicture(*_iconImg, "card", "beauty", beauty->Alias, beauty->Name, TAG);
    if (_nameTMP) _nameTMP->SetText(beauty->Name);
    if (_unlockMissionTMP) _unlockMissionTMP->SetText(UnlockText(unlocked));
}

// Which beauty a step brings is drawn when the step is taken, so a locked cell tells the level of
// the step that fills its place: the n-th place (from 1) comes with the n-th beauty step.
std::string UpgradeMainBeautyCell::UnlockText(bool unlocked) const {
    if (unlocked) return _metText;
    const auto& steps = UpgradeManager::Instance().BeautyUpgradeTableList();
    // Entry 0 of the steps is passed over: index 0 reads steps[1]. With 5 steps, index 3 reads the
    // last one, steps[4], and index 4 is logged and gets an empty text. A negative index needs its
    // own test, since -1 wraps round to place 0 and would pass the size check.
    const std::size_t place = static_cast<std::size_t>(_index) + 1;
    if (_index < 0 || place >= steps.size()) {
        ZLog::E(TAG, "UpdateContent; no beauty step for place " + std::to_string(place) + "; " + _beauty->Name);
        return {};
    }
    return TextFormat::Format(_unlockMissionFormat, {std::to_string(steps[place]->Mission)});
}

void UpgradeMainBeautyCell::OnCellClicked() {
    AudioManager::PlaySound(AudioSoundCode::Click);
    UpgradeManager& upgrades = UpgradeManager::Instance();
    if (!upgrades.CurrentBeautyUpgradeTableItem()) {
        ZLog::E(TAG, "OnCellClicked; curUpgradeTd is null");
        return;
    }
    // A place past the end still plays the click sound but does nothing more.
    if (!_beauty) return;
    // Gated on the beauties actually unlocked (they sort first), not on the step's level: the two
    // disagree when a record holds fewer or more beauties than its steps.
    if (_index >= upgrades.CurrentBeautyNum() || !upgrades.IsBeautyUnlock(*_beauty)) {
        // Both tests must pass to open the info screen: with 3 beauties unlocked, only indexes 0
        // to 2 can get past the first.
        UIHelper::TipMessage(_lockedTip);
        return;
    }
    BeautyInfoUI::Open(_beauty->Id);
}

} // namespace Quillfen
