#include "screens/BeautyUpgradeResultUI.h"

#include "foundation/TextFormat.h"
#include "game/UpgradeManager.h"
#include "screens/UpgradeArt.h"
#include "screens/UpgradeResultUI.h"
#include "ui/UIHelper.h"

namespace Quillfen {

void BeautyUpgradeResultUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_normalFormat", _normalFormat);
    ReadText(settings, "_specialFormat", _specialFormat);
}

void BeautyUpgradeResultUI::OnUIAwake() {
    _nameTMP = FindNodeComponent<Engine::Label>("_nameTMP");
    _normalDesTMP = FindNodeComponent<Engine::Label>("_normalDesTMP");
    _speicalDesTMP = FindNodeComponent<Engine::Label>("_speicalDesTMP");
    _iconImg = FindNodeComponent<Engine::Image>("_iconImg");
    _normalGO = FindNode("_normalGO");
    _speicalGO = FindNode("_speicalGO");
    _figureRT = FindNode("_figureRT");
}

void BeautyUpgradeResultUI::OnUIOpen() {
    UIBase::OnUIOpen();
    UIExtraParam* bag = ExtraParam();
    const bool isSpecial = bag && bag->GetExtra<bool>("isSpecial");
    const int beautyId = bag ? bag->GetExtra<int>("beautyId") : 0;
    const BeautyTableDataItem* td = UpgradeManager::GetBeautyTableDataItem(beautyId);
    if (!td) {
        ZLog::E(TAG, "空表; beautyId=" + std::to_string(beautyId));
        return;
    }
    if (_nameTMP) _nameTMP->SetText(td->Name);
    if (_normalGO) _normalGO->SetActive(!isSpecial);
    if (_speicalGO) _speicalGO->SetActive(isSpecial);
    if (_iconImg) UpgradeArt::ShowPicture(*_iconImg, "main", "beauty", td->Alias, td->Name, TAG);
    if (_normalDesTMP) _normalDesTMP->SetText(TextFormat::Format(_normalFormat, {td->Name}));
    if (_speicalDesTMP) _speicalDesTMP->SetText(TextFormat::Format(_specialFormat, {td->Name}));
    if (!_figureRT) return;
    // Her animation takes the still picture's place; a missing one leaves the placeholder.
    if (_iconImg) _iconImg->Object().SetActive(false);
    Engine::AnimationPlayer* player = UpgradeArt::ShowAnimation(*_figureRT, "beauty", td->Alias, td->Name, TAG);
    _figure = player;
    if (!player) return;
    Engine::Ref<Engine::AnimationPlayer> figure(player);
    player->PlayOnce(UpgradeResultUI::AppearClip, [figure] {
        if (figure) figure->PlayLoop(UpgradeResultUI::IdleClip);
    });
}

void BeautyUpgradeResultUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    DestroySelf();
    // The player may go and see her among the others at once.
    if (arg == ShowAllArg) UIHelper::OpenUI(UINameCode::BeautyMainUI);
}

bool BeautyUpgradeResultUI::OnBackKey() {
    OnButtonClickEvent(0);
    return true;
}

} // namespace Quillfen
