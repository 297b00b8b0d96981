#include "screens/PowerGetUI.h"

#include "data/GlobalParamManager.h"
#include "foundation/TextFormat.h"
#include "engine/Ref.h"
#include "game/PowerManager.h"
#include "host/KoSdkMgr.h"
#include "screens/PowerBar.h"
#include "ui/CoinType.h"
#include "ui/UIHelper.h"

#include <string>

namespace Quillfen {

void PowerGetUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_failTip", _failTip);
    ReadText(settings, "_powerFullFormat", _powerFullFormat);
    ReadText(settings, "_powerRecoveringFormat", _powerRecoveringFormat);
}

void PowerGetUI::OnUIAwake() {
    _numTMP = FindNodeComponent<Engine::Label>("_numTMP");
    _buttonReceiveRT = FindNode("_buttonReceiveRT");
    _powerNowTMP = FindNodeComponent<Engine::Label>("_powerNowTMP");
    if (_numTMP) _numTMP->SetText(std::to_string(GlobalParamManager::Instance().PowerVideoNum()));
    ShowPowerNow();
}

void PowerGetUI::Update(float /*dt*/) {
    UIHelper::ShowWaiting(_buttonReceiveRT, KoSdkMgr::IsWaiting(VideoReward));
    ShowPowerNow();
}

// Every frame, as the countdown's seconds and a video's power come; the text changes once a second.
void PowerGetUI::ShowPowerNow() {
    if (!_powerNowTMP) return;
    const PowerManager& power = PowerManager::Instance();
    const std::string num = std::to_string(power.Data().Num);
    std::string text = power.IsRecovering() ? TextFormat::Format(_powerRecoveringFormat, {num, power.LeftCooldownTimeText()})
                                            : TextFormat::Format(_powerFullFormat, {num});
    if (text != _powerNowTMP->Text()) _powerNowTMP->SetText(std::move(text));
}

void PowerGetUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case VideoArg: {
        // A press while the video plays would ask for a second one, and the host would pay for both.
        if (KoSdkMgr::IsWaiting(VideoReward)) {
            ZLog::D(TAG, "the video is still playing; the press asks nothing");
            break;
        }
        // The host may answer after the dialog has gone; the reward then still comes.
        Engine::Ref<PowerGetUI> self(this);
        KoSdkMgr::OpenVideoAd(
            [self] {
                if (self)
                    self->OnVideoFinish();
                else
                    GrantVideoPower(nullptr);
            },
            {std::string(VideoReward), UIHelper::FailTip(_failTip)});
        break;
    }
    case CloseArg:
    case GiveUpArg: DestroySelf(); break;
    default: break;
    }
}

bool PowerGetUI::OnBackKey() { return PressCloseButton(); }

void PowerGetUI::OnVideoFinish() {
    // The rain starts from a node of this dialog, so it must be launched before DestroySelf.
    GrantVideoPower(_buttonReceiveRT);
    DestroySelf();   // the coin rain carries on without the dialog
}

void PowerGetUI::GrantVideoPower(const Engine::SceneObject* from) {
    // The lambda captures nothing, so it can run after the dialog has gone; it reads PowerVideoNum
    // when it runs, not when the rain starts.
    auto grant = [] { PowerManager::Instance().IncreaseNum(GlobalParamManager::Instance().PowerVideoNum()); };
    PowerBar* bar = PowerBar::Instance();
    if (!bar || !from) {
        grant();
        return;
    }
    UIHelper::PlayBezierRain(CoinType::power, RainCoinNum, *from, bar->Object(), grant);
}

} // namespace Quillfen
