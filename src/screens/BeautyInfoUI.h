// One unlocked beauty: her picture, name and description, her one-time box award and the equip
// button. Parameter "beautyId". Buttons: 0 closes, 1 equips her and closes, 2 claims the box award
// after a rewarded video (only while it is not received; the box then shows open). While the
// video or the box's red packet waits for the host, the box shows the wait and asks nothing.
#pragma once

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "ui/UIBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quillfen {

class BeautyInfoUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[BeautyInfoUI]";
    static constexpr int EquipArg = 1, BoxAwardArg = 2;   // beside CloseArg
    static constexpr std::string_view BoxReward = "BeautyBox";   // the name its requests wait under

    static void Open(std::int32_t beautyId);   // opens screen 26 with "beautyId"

    void ReadSettings(const nlohmann::json& settings) override;   // "_receivedTip", "_failTip"
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    void Update(float dt) override;   // the box shows whether its award waits for the host
    bool OnBackKey() override;

    void UpdateBoxState();   // child 0 of the box (closed) until the award is received, child 1 after
    std::int32_t BeautyId() const { return _beautyId; }

private:
    void ClaimBoxAward();

    Engine::Label* _nameTMP = nullptr;
    Engine::Label* _desTMP = nullptr;
    Engine::Image* _portraitImg = nullptr;
    Engine::SceneObject* _boxGO = nullptr;
    Engine::Button* _equipButton = nullptr;
    Engine::Label* _equipTMP = nullptr;
    std::string _equipText;                  // the template's caption, for a beauty not keeping company
    std::string _keepingText = "正在陪伴";   // for the one who is
    std::int32_t _beautyId = 0;
    std::string _receivedTip;
    std::string _failTip;
};

} // namespace Quillfen
