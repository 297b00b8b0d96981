// The player's switches for music, sound effects and vibration, the text size, the tray mode, the
// music and sound levels and the full screen, kept in the "Setting" record. Writing the music or
// sound switch mutes or unmutes that audio source, a level sets its channel's, the text size sets
// the engine's, the full screen the window mode's, and each saves; the window mode's own changes
// (F11) are kept the same way. Called by the login sequence (Init), the settings dialog, the host
// bridge and the board (which reads the tray mode). Main thread only.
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

    static void Init();   // subscribes to the storage's download event and the window mode, then loads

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
    static int MusicVolume();                   // percent; 100 while there is no record
    static void SetMusicVolume(int percent);    // clamped to 0..100; ignored while there is no record
    static int SoundVolume();
    static void SetSoundVolume(int percent);
    static bool IsFullscreen();                 // false while there is no record
    static void SetIsFullscreen(bool value);    // applied at once; ignored while there is no record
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
    static void ApplyLevelsAndWindow();   // the record's levels and window mode, to the engine
};

} // namespace Quillfen
