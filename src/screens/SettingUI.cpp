/*
 * Keeps four switches in step with the stored settings. Each setter caches the value, stores it
 * through SettingManager and moves the knob; a button press calls the setter with the cached value
 * inverted.
 */
#include "screens/SettingUI.h"

#include "storage/SettingManager.h"
#include "ui/UIHelper.h"

namespace Quillfen {

void SettingUI::OnUIAwake() {
    _musicButtonGo = FindNode("_musicButtonGo");
    _soundButtonGo = FindNode("_soundButtonGo");
    _vibrationButtonGo = FindNode("_vibrationButtonGo");
    _textSizeButtonGo = FindNode("_textSizeButtonGo");
    // The nodes must be found before this point, since a setter moves nothing while its switch
    // pointer is null. Going through the setters also writes the value just read back to
    // SettingManager.
    SetIsMusicOn(SettingManager::IsMusicOn());
    SetIsSoundOn(SettingManager::IsSoundOn());
    SetIsVibrationOn(SettingManager::IsVibrateOn());
    SetIsLargeText(SettingManager::TextSize() == Engine::TextSize::Large);
}

void SettingUI::SetIsMusicOn(bool value) {
    _isMusicOn = value;
    SettingManager::SetIsMusicOn(value);
    SwitchHandler(value, _musicButtonGo);
}

void SettingUI::SetIsSoundOn(bool value) {
    _isSoundOn = value;
    SettingManager::SetIsSoundOn(value);
    SwitchHandler(value, _soundButtonGo);
}

void SettingUI::SetIsVibrationOn(bool value) {
    _isVibrationOn = value;
    SettingManager::SetIsVibrateOn(value);
    SwitchHandler(value, _vibrationButtonGo);
}

void SettingUI::SetIsLargeText(bool value) {
    _isLargeText = value;
    SettingManager::SetTextSize(value ? Engine::TextSize::Large : Engine::TextSize::Normal);
    SwitchHandler(value, _textSizeButtonGo);
}

void SettingUI::SwitchHandler(bool isOn, Engine::SceneObject* switchGo) {
    Engine::SceneObject* knob = switchGo ? switchGo->Child(0) : nullptr;
    // A null switch returns without a log line here, and a switch without a child is logged. In
    // both cases the setting has already been stored.
    if (!knob) {
        if (switchGo) ZLog::E(TAG, "switch " + switchGo->Name() + " has no knob");
        return;
    }
    // With the offset of 37 the knob's x is 37 when on and -37 when off.
    knob->Rect().anchoredPosition = {isOn ? _buttonHandlerOffset : -_buttonHandlerOffset, 0};
}

void SettingUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case 0: DestroySelf(); break;
    case 1: SetIsMusicOn(!_isMusicOn); break;
    case 2: SetIsSoundOn(!_isSoundOn); break;
    case 3: SetIsVibrationOn(!_isVibrationOn); break;
    case 4: SetIsLargeText(!_isLargeText); break;
    case 201: UIHelper::OpenAgreementUI(AgreementTextType::user); break;
    case 202: UIHelper::OpenAgreementUI(AgreementTextType::privacy); break;
    default: break;
    }
}

bool SettingUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
