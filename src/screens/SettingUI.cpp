/*
 * Shows the stored settings and writes each change straight back, with no separate apply step. The
 * switches and the tray mode share one path for loading and for presses: a setter updates the
 * member, stores the value in SettingManager and redraws the node. The volume sliders have no
 * member copy; their listeners call SettingManager directly.
 */
#include "screens/SettingUI.h"

#include "engine/Label.h"
#include "engine/Slider.h"
#include "foundation/TextFormat.h"
#include "storage/SettingManager.h"
#include "ui/UIHelper.h"

namespace Quillfen {

// This has to run before OnUIAwake, where BindVolume copies the format; a later change would not
// reach the labels.
void SettingUI::ReadSettings(const nlohmann::json& settings) { ReadText(settings, "_volumeFormat", _volumeFormat); }

void SettingUI::OnUIAwake() {
    _musicButtonGo = FindNode("_musicButtonGo");
    _soundButtonGo = FindNode("_soundButtonGo");
    _vibrationButtonGo = FindNode("_vibrationButtonGo");
    _textSizeButtonGo = FindNode("_textSizeButtonGo");
    _trayModeClassicGo = FindNode("_trayModeClassicGo");
    _trayModeDecoysGo = FindNode("_trayModeDecoysGo");
    // The nodes must be found before these calls, because a setter given a null node still stores
    // the value but draws nothing. On opening, the value just read is simply written back.
    SetIsMusicOn(SettingManager::IsMusicOn());
    SetIsSoundOn(SettingManager::IsSoundOn());
    SetIsVibrationOn(SettingManager::IsVibrateOn());
    SetIsLargeText(SettingManager::TextSize() == Engine::TextSize::Large);
    SetTrayMode(SettingManager::TrayMode());
    BindVolume("_musicVolumeSlider", "_musicVolumeTMP", SettingManager::MusicVolume(), &SettingManager::SetMusicVolume);
    BindVolume("_soundVolumeSlider", "_soundVolumeTMP", SettingManager::SoundVolume(), &SettingManager::SetSoundVolume);
}

void SettingUI::BindVolume(std::string_view sliderName, std::string_view labelName, int percent, void (*set)(int)) {
    auto* slider = FindNodeComponent<Engine::Slider>(sliderName);
    auto* label = FindNodeComponent<Engine::Label>(labelName);
    const std::string format = _volumeFormat;
    // The listener outlives this call, so show holds the label pointer and its own copy of the
    // format instead of referring to locals. The label must live as long as the slider can report
    // moves. With "{0}%" a level of 70 reads "70%".
    const auto show = [label, format](int value) {
        if (label) label->SetText(TextFormat::Format(format, {std::to_string(value)}));
    };
    show(percent);
    if (!slider) return;
    // The stored level is set before the listener is attached, so placing the handle does not
    // itself write to SettingManager.
    slider->SetValue(percent);
    slider->SetListener([show, set](int value) {
        set(value);
        show(value);
    });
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

void SettingUI::SetTrayMode(Quillfen::TrayMode value) {
    _trayMode = value;
    SettingManager::SetTrayMode(value);
    // Both buttons are redrawn on every change, so that the face of the earlier choice goes out
    // when the other lights up.
    ShowChosen(value == Quillfen::TrayMode::Classic, _trayModeClassicGo);
    ShowChosen(value == Quillfen::TrayMode::Decoys, _trayModeDecoysGo);
}

void SettingUI::ShowChosen(bool chosen, Engine::SceneObject* optionGo) {
    Engine::SceneObject* face = optionGo ? optionGo->Child(0) : nullptr;
    // A button absent from the template is passed over silently; one that is present but has no
    // first child is logged.
    if (!face) {
        if (optionGo) ZLog::E(TAG, "mode button " + optionGo->Name() + " has no face to show it chosen");
        return;
    }
    face->SetActive(chosen);
}

void SettingUI::SwitchHandler(bool isOn, Engine::SceneObject* switchGo) {
    Engine::SceneObject* knob = switchGo ? switchGo->Child(0) : nullptr;
    if (!knob) {
        if (switchGo) ZLog::E(TAG, "switch " + switchGo->Name() + " has no knob");
        return;
    }
    // On puts the knob at x = 37 and off at x = -37. The y is set to 0 as well, so a vertical
    // offset given in the template is lost.
    knob->Rect().anchoredPosition = {isOn ? _buttonHandlerOffset : -_buttonHandlerOffset, 0};
}

void SettingUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case CloseArg: DestroySelf(); break;
    // Switches flip the member copy, while the two tray buttons set a fixed mode, so pressing the
    // chosen one again leaves it chosen.
    case MusicArg: SetIsMusicOn(!_isMusicOn); break;
    case SoundArg: SetIsSoundOn(!_isSoundOn); break;
    case VibrationArg: SetIsVibrationOn(!_isVibrationOn); break;
    case LargeTextArg: SetIsLargeText(!_isLargeText); break;
    case ClassicTrayArg: SetTrayMode(Quillfen::TrayMode::Classic); break;
    case DecoyTrayArg: SetTrayMode(Quillfen::TrayMode::Decoys); break;
    case UserAgreementArg: UIHelper::OpenAgreementUI(AgreementTextType::user); break;
    case PrivacyArg: UIHelper::OpenAgreementUI(AgreementTextType::privacy); break;
    case QuitArg: UIHelper::OpenUI(UINameCode::QuitConfirmUI); break;
    default: break;
    }
}

bool SettingUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
