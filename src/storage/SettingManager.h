// The player's switches for music, sound effects and vibration, the text size and the tray mode,
// kept in the "Setting" record. Writing the music or sound switch mutes or unmutes that audio
// source, the text size sets the engine's, and each saves. Called by the login sequence (Init), the
// settings dialog, the host bridge and the board (which reads the tray mode). Main thread only.
#pragma once

#include "engine/TextScale.h"
#include "foundation/EventBase.h"
#include "storage/SettingStoData.h"
#include "storage/TrayMode.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

class SettingManager {
public:
    SettingManager() = delete;

    static constexpr std::string_view TAG = "ZZ[SettingManager]";
    static const std::string& s_stoKey();   // "Setting"

    static void Init();   // subscribes to the storage's download event, then loads

    static bool IsMusicOn();                // true while there is no record
    static void SetIsMusicOn(bool value);   // ignored while there is no record
    static bool IsSoundOn();
    static void SetIsSoundOn(bool value);
    static bool IsVibrateOn();
    static void SetIsVibrateOn(bool value);
    static Engine::TextSize TextSize();                 // normal while there is no record
    static void SetTextSize(Engine::TextSize value);    // applied at once; ignored while there is no record
    static Quillfen::TrayMode TrayMode();               // classic while there is no record
    static void SetTrayMode(Quillfen::TrayMode value);  // for boards opened from then on; ignored without a record
    static bool IsAllAudioMute();               // both music and sound off
    static void SetIsAllAudioMute(bool value);  // sound, then music, to the opposite (two saves)

    static void ShelveAudioSettingsAndMute();
    static void UnShelveAudioSettings();

    static void SaveData();
    static void LoadData();
    static const std::optional<SettingStoData>& Data();
    static void ResetForTest();

private:
    static void OnDownloadStorageEvent(const EventBase& e);
};

} // namespace Quillfen
