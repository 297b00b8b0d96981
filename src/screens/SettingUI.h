// The settings dialog: music, sound, vibration and large-text switches and the tray mode (经典 /
// 进阶, with decoys) written through to SettingManager, and the links to the user agreement and the
// privacy policy. Closes by destroying itself.
#pragma once

#include "storage/TrayMode.h"
#include "ui/UIBase.h"

namespace Quillfen {

class SettingUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[SettingUI]";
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

    void OnUIAwake() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

private:
    // The knob (the switch's first child) stands right of centre when on, left when off, as a player
    // reads a switch.
    void SwitchHandler(bool isOn, Engine::SceneObject* switchGo);
    // Of the two mode buttons the chosen one shows its "on" face (its first child).
    static void ShowChosen(bool chosen, Engine::SceneObject* optionGo);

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
};

} // namespace Quillfen
