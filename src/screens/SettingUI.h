// The settings dialog: music, sound, vibration and large-text switches, the tray mode (经典 / 进阶,
// with decoys) and the music and sound level sliders written through to SettingManager, the links
// to the user agreement and the privacy policy, and the quit button (203, through the quit
// question). Closes by destroying itself.
#pragma once

#include "storage/TrayMode.h"
#include "ui/UIBase.h"

#include <string>
#include <string_view>

namespace Quillfen {

class SettingUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[SettingUI]";
    // Its buttons beside CloseArg, as the template and the driver's "press SettingUI N" give them.
    static constexpr int MusicArg = 1, SoundArg = 2, VibrationArg = 3, LargeTextArg = 4;
    static constexpr int ClassicTrayArg = 5, DecoyTrayArg = 6;
    static constexpr int UserAgreementArg = 201, PrivacyArg = 202, QuitArg = 203;
    static constexpr float _buttonHandlerOffset = 37;   // the knob's distance from the switch's centre

    bool IsMusicOn() const { return _isMusicOn; }
    void SetIsMusicOn(bool value);
    bool IsSoundOn() const { return _isSoundOn; }
    void SetIsSoundOn(bool value);
    bool IsVibrationOn() const { return _isVibrationOn; }
    void SetIsVibrationOn(bool value);
    bool IsLargeText() const { return _isLargeText; }
    void SetIsLargeText(bool value);
    Quillfen::TrayMode TrayMode() const { return _trayMode; }
    void SetTrayMode(Quillfen::TrayMode value);

    void ReadSettings(const nlohmann::json& settings) override;   // "_volumeFormat": "{0}%"
    void OnUIAwake() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

private:
    // The knob (the switch's first child) stands right of centre when on, left when off, as a player
    // reads a switch.
    void SwitchHandler(bool isOn, Engine::SceneObject* switchGo);
    // Of the two mode buttons the chosen one shows its "on" face (its first child).
    static void ShowChosen(bool chosen, Engine::SceneObject* optionGo);
    // The slider shows the level and each of the player's moves goes to set, its label following.
    void BindVolume(std::string_view slider, std::string_view label, int percent, void (*set)(int percent));

    Engine::SceneObject* _musicButtonGo = nullptr;
    Engine::SceneObject* _soundButtonGo = nullptr;
    Engine::SceneObject* _vibrationButtonGo = nullptr;
    Engine::SceneObject* _textSizeButtonGo = nullptr;
    Engine::SceneObject* _trayModeClassicGo = nullptr;
    Engine::SceneObject* _trayModeDecoysGo = nullptr;
    bool _isMusicOn = true;
    bool _isSoundOn = true;
    bool _isVibrationOn = true;
    bool _isLargeText = false;
    Quillfen::TrayMode _trayMode = Quillfen::TrayMode::Classic;
    std::string _volumeFormat = "{0}%";
};

} // namespace Quillfen
