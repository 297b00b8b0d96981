// The dialog that tops power up: it offers PowerVideoNum for a rewarded video (button 1); 0 and 2
// close it. A watched video flies 15 power icons from the receive button to the power bar and
// adds the power when they land, or adds it at once when no bar is on screen. While the video
// waits for the host the button shows the wait and takes no press: one video, one request. The
// dialog shows the power there is now and, while it recovers, the time to the next point.
#pragma once

#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "ui/UIBase.h"

#include <string>
#include <string_view>

namespace Quillfen {

class PowerGetUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[PowerGetUI]";
    static constexpr int VideoArg = 1, GiveUpArg = 2;   // beside CloseArg
    static constexpr int RainCoinNum = 15;
    static constexpr std::string_view VideoReward = "PowerVideo";   // the name its request waits under

    // The reward of a watched video. from is where the icons start; null (the dialog is gone)
    // adds the power at once, as without a bar.
    static void GrantVideoPower(const Engine::SceneObject* from);

    // "_failTip": the video did not pay; "_powerFullFormat" / "_powerRecoveringFormat": the power now
    // ({0}), and the countdown ({1}) while it recovers.
    void ReadSettings(const nlohmann::json& settings) override;
    void OnUIAwake() override;
    void Update(float dt) override;   // the receive button shows whether the video waits; the power now
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;
    void OnVideoFinish();

private:
    void ShowPowerNow();

    Engine::Label* _numTMP = nullptr;
    Engine::SceneObject* _buttonReceiveRT = nullptr;
    Engine::Label* _powerNowTMP = nullptr;
    std::string _failTip;
    std::string _powerFullFormat;
    std::string _powerRecoveringFormat;
};

} // namespace Quillfen
