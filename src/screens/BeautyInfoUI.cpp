/*
 * Shows one beauty and lets the player equip her or claim her box. Opening reads the id from the
 * parameter bag into _beautyId, which the button handlers then use. A claim runs through two
 * waits, the video and then the award request, both under the BoxReward name; Update polls that
 * name to show the wait, and a second press is refused by it. The box is redrawn from
 * UpgradeManager's state, not from a flag kept here.
 */
#include "screens/BeautyInfoUI.h"

#include "engine/Button.h"
#include "engine/Ref.h"
#include "game/UpgradeManager.h"
#include "host/KoSdkMgr.h"
#include "screens/UpgradeArt.h"
#include "ui/UIHelper.h"

namespace Quillfen {

void BeautyInfoUI::Open(std::int32_t beautyId) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    // Stored as int because OnUIOpen reads it back with GetExtra<int> under the same key.
    bag->PutExtra("beautyId", static_cast<int>(beautyId));
    UIHelper::OpenUI(UINameCode::BeautyInfoUI, bag);
}

void BeautyInfoUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_receivedTip", _receivedTip);
    ReadText(settings, "_failTip", _failTip);
    ReadText(settings, "_keepingText", _keepingText);
}

void BeautyInfoUI::Update(float /*dt*/) { UIHelper::ShowWaiting(_boxGO, KoSdkMgr::IsWaiting(BoxReward)); }

void BeautyInfoUI::OnUIAwake() {
    _nameTMP = FindNodeComponent<Engine::Label>("_nameTMP");
    _desTMP = FindNodeComponent<Engine::Label>("_desTMP");
    _portraitImg = FindNodeComponent<Engine::Image>("_portraitImg");
    _boxGO = FindNode("_boxGO");
    _equipButton = FindNodeComponent<Engine::Button>("Panel/EquipButton");
    _equipTMP = FindNodeComponent<Engine::Label>("Panel/EquipButton/Text");
    // Saved before OnUIOpen first overwrites the label; without this copy the caption could not be
    // restored for a beauty who is not keeping company.
    if (_equipTMP) _equipText = _equipTMP->Text();
}

void BeautyInfoUI::OnUIOpen() {
    UIBase::OnUIOpen();
    UIExtraParam* bag = ExtraParam();
    _beautyId = bag ? bag->GetExtra<int>("beautyId") : 0;
    const BeautyTableDataItem* td = UpgradeManager::GetBeautyTableDataItem(_beautyId);
    if (!td) {
        ZLog::E(TAG, "OnUIOpen; 空表; beautyId=" + std::to_string(_beautyId));
        // An id without a row, including the 0 used when there is no bag, hides the whole screen,
        // and the return leaves labels, box and button as they were.
        Object().SetActive(false);
        return;
    }
    if (_nameTMP) _nameTMP->SetText(td->Name);
    if (_desTMP) _desTMP->SetText(td->Des);
    if (_portraitImg) UpgradeArt::ShowPicture(*_portraitImg, "main", "beauty", td->Alias, td->Name, TAG);
    UpdateBoxState();
    // The beauty already keeping company is not offered again: her button says so and takes no press.
    const bool keeping = UpgradeManager::Instance().CurrentBeautyBeautyId() == _beautyId;
    if (_equipButton) {
        // Both outcomes are written, not just the disabled one, so a later opening with another
        // beauty brings back the press and the full colour.
        _equipButton->interactable = !keeping;
        if (auto* image = _equipButton->Object().GetComponent<Engine::Image>())
            image->color = keeping ? Engine::Color{0.7f, 0.7f, 0.7f, 1} : Engine::Color{1, 1, 1, 1};
    }
    if (_equipTMP) _equipTMP->SetText(keeping ? _keepingText : _equipText);
}

void BeautyInfoUI::UpdateBoxState() {
    if (!_boxGO) return;
    // Exactly one of the two children is active afterwards: received = false shows child 0 and
    // hides child 1, received = true the reverse.
    const bool received = UpgradeManager::Instance().IsBeautyAwardReceived(_beautyId);
    if (Engine::SceneObject* closed = _boxGO->Child(0)) closed->SetActive(!received);
    if (Engine::SceneObject* opened = _boxGO->Child(1)) opened->SetActive(received);
}

void BeautyInfoUI::ClaimBoxAward() {
    UpgradeManager& upgrades = UpgradeManager::Instance();
    // The award is paid once, and only to a beauty met: no video is shown for nothing.
    if (upgrades.IsBeautyAwardReceived(_beautyId)) {
        UIHelper::TipMessage(_receivedTip);
        return;
    }
    if (!upgrades.IsBeautyUnlock(std::to_string(_beautyId))) {
        ZLog::E(TAG, "ClaimBoxAward; locked; beautyId=" + std::to_string(_beautyId));
        return;
    }
    // One box, one video: a press while the video or the box's red packet waits asks nothing.
    if (KoSdkMgr::IsWaiting(BoxReward)) {
        ZLog::D(TAG, "ClaimBoxAward; the box waits for the host's answer, ignored");
        return;
    }
    // The host answers later: the screen may be gone by then, the award is still paid.
    const std::int32_t beautyId = _beautyId;
    // The callbacks take copies of the id and the tip, since reading members through this would
    // touch a destroyed screen. Only the redraw needs the screen, so it goes through the Ref and
    // is skipped once that is empty.
    Engine::Ref<BeautyInfoUI> self(this);
    KoSdkMgr::OpenVideoAd(
        [beautyId, self, failTip = _failTip] {
            // Reached only from the video's callback, so the award is requested after the video
            // and not beside it. Reusing BoxReward keeps the box waiting during this second
            // request too.
            UpgradeManager::Instance().RequesetBeautyBoxAward(
                beautyId,
                [self] {
                    if (self) self->UpdateBoxState();
                },
                {std::string(BoxReward), UIHelper::FailTip(failTip)});
        },
        {std::string(BoxReward), UIHelper::FailTip(_failTip)});
}

void BeautyInfoUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case CloseArg: DestroySelf(); break;
    case EquipArg:
        UpgradeManager::Instance().EquipBeauty(_beautyId);
        DestroySelf();
        break;
    case BoxAwardArg: ClaimBoxAward(); break;
    default: break;
    }
}

bool BeautyInfoUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
