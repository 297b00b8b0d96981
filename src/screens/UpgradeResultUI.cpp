/*
 * Opening reads the two parameters, looks up the row by its id and hands it to ShowRow, which
 * fills the labels, switches between the normal and special groups and lets ShowFigure put an
 * animation in the still picture's place. ShowRow uses the formats from ReadSettings and the nodes
 * from OnUIAwake, so both have to run before it. A node the template lacks is skipped.
 */
#include "screens/UpgradeResultUI.h"

#include "foundation/TextFormat.h"
#include "game/UpgradeManager.h"
#include "screens/UpgradeArt.h"
#include "ui/UIHelper.h"

#include <string>

namespace Quillfen {

namespace {

void Show(Engine::SceneObject* node, bool show) {
    if (node) node->SetActive(show);
}

} // namespace

void UpgradeResultUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_normalDesFormat", _normalDesFormat);
    ReadText(settings, "_speicalDesFormat", _speicalDesFormat);
}

void UpgradeResultUI::OnUIAwake() {
    _nameTMP = FindNodeComponent<Engine::Label>("_nameTMP");
    _normalDesTMP = FindNodeComponent<Engine::Label>("_normalDesTMP");
    _speicalDesTMP = FindNodeComponent<Engine::Label>("_speicalDesTMP");
    _iconImg = FindNodeComponent<Engine::Image>("_iconImg");
    _normalGO = FindNode("_normalGO");
    _speicalGO = FindNode("_speicalGO");
    // The figure is the template's choice: the house screen shows its still picture alone.
    _figureRT = Object().Find("_figureRT");
}

void UpgradeResultUI::OnUIOpen() {
    UIBase::OnUIOpen();
    UIExtraParam* bag = ExtraParam();
    // Opened without parameters, the screen looks up id 0 as a normal step, and the check below
    // handles a row that is not found.
    _upgradeId = bag ? bag->GetExtra<int>("upgradeId") : 0;
    _isSpecial = bag ? bag->GetExtra<bool>("isSpecial") : false;
    const UpgradeTableDataItem* td = UpgradeManager::GetUpgradeTableDataItem(_upgradeId);
    if (!td) {
        if (_track.hidesWithoutRow) {
            ZLog::E(_track.tag, "OnUIOpen; 空表");
            UIHelper::CloseUI(static_cast<UINameCode>(UICode()));
        } else {
            ZLog::E(_track.tag, "空表; upgradeId=" + std::to_string(_upgradeId));
        }
        return;
    }
    ShowRow(td->Name, td->Alias, _isSpecial);
}

void UpgradeResultUI::ShowRow(std::string_view name, std::string_view alias, bool isSpecial) {
    // Stored again because a derived screen can call ShowRow directly, and IsSpecial() must then
    // match what is shown.
    _isSpecial = isSpecial;
    const std::string_view folder = Describe(_track.track).folder;
    if (_nameTMP) _nameTMP->SetText(std::string(name));
    Show(_normalGO, !isSpecial);
    Show(_speicalGO, isSpecial);
    if (_iconImg) UpgradeArt::ShowPicture(*_iconImg, "main", folder, alias, name, _track.tag);
    // Both lines get their text whichever kind the step is; only the group switched on above
    // differs.
    if (_normalDesTMP) _normalDesTMP->SetText(TextFormat::Format(_normalDesFormat, {name}));
    if (_speicalDesTMP) _speicalDesTMP->SetText(TextFormat::Format(_speicalDesFormat, {name}));
    ShowFigure(folder, name, alias);
}

void UpgradeResultUI::ShowFigure(std::string_view folder, std::string_view name, std::string_view alias) {
    if (!_figureRT) return;
    // The animated figure takes the still picture's place; a missing one leaves the placeholder.
    if (_iconImg) _iconImg->Object().SetActive(false);
    Engine::AnimationPlayer* player = UpgradeArt::ShowAnimation(*_figureRT, folder, alias, name, _track.tag);
    // Assigned before the null check, so that Figure() returns null when this row has no
    // animation, even if an earlier one had.
    _figure = player;
    if (!player) return;
    // The callback runs after this method has returned, so it holds a Ref and tests it before
    // starting the idle loop; a raw pointer could outlive the player.
    Engine::Ref<Engine::AnimationPlayer> figure(player);
    player->PlayOnce(AppearClip, [figure] {
        if (figure) figure->PlayLoop(IdleClip);
    });
}

void UpgradeResultUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    DestroySelf();
}

bool UpgradeResultUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
