/*
 * Keeps one settings record in memory and carries each change to the audio channels, the text
 * layout or the window, and then to storage. Until Init has loaded or made a record, the getters
 * answer with defaults and the setters do nothing. A setter changes its field, applies it where
 * the engine needs it and saves the whole record. A storage download replaces the record and
 * applies it again in the same way.
 */
#include "storage/SettingManager.h"

#include "engine/Audio.h"
#include "engine/ResetRegistry.h"
#include "engine/WindowMode.h"
#include "foundation/EventManager.h"
#include "foundation/ZLog.h"
#include "storage/LocalStorageKeys.h"
#include "storage/StorageHelper.h"

#include <algorithm>

namespace Quillfen {

namespace {
struct State {
    std::optional<SettingStoData> data;   // s_data
    // What the switches were when the audio was shelved; held in memory only, not in the record.
    bool cacheIsSoundOn = false;          // s_cacheIsSoundOn
    bool cacheIsMusicOn = false;          // s_cacheIsMusicOn
    bool subscribed = false;
};

State& S() { return Engine::ResetRegistry::Static<State>(&SettingManager::ResetForTest); }

// The switches act on the audio channels the music and sound sources play through.
void MuteMusic(bool muted) { Engine::Audio::Backend().SetMuted(Engine::AudioChannel::Music, muted); }
void MuteSound(bool muted) { Engine::Audio::Backend().SetMuted(Engine::AudioChannel::Sound, muted); }
// The record's text size is what the engine lays labels out at.
void ApplyTextSize(std::int32_t stored) {
    // Any stored number other than Large counts as normal.
    Engine::TextScale::SetSize(stored == static_cast<std::int32_t>(Engine::TextSize::Large) ? Engine::TextSize::Large
                                                                                         : Engine::TextSize::Normal);
}
// The cast comes before the division, so 40 of 100 gives 0.4; whole numbers would give 0.
float LevelOf(std::int32_t percent) { return static_cast<float>(percent) / SettingStoData::MaxVolume; }
} // namespace

const std::string& SettingManager::s_stoKey() { return LocalStorageKeys::SettingStoKey; }

void SettingManager::Init() {
    State& s = S();
    if (!s.subscribed) {   // a second Init must not make the handler run twice per download
        EventManager::Subscribe<StorageHelper::DownloadStorageEvent>(EventHandler::Of(&OnDownloadStorageEvent));
        s.subscribed = true;
    }
    // F11 in the window: the choice is kept like one made in the settings dialog.
    Engine::WindowMode::SetHandler([](bool fullscreen) { SetIsFullscreen(fullscreen); });
    LoadData();
}

bool SettingManager::IsMusicOn() { return S().data ? S().data->IsMusicOn : true; }
bool SettingManager::IsSoundOn() { return S().data ? S().data->IsSoundOn : true; }
bool SettingManager::IsVibrateOn() { return S().data ? S().data->IsVibrateOn : true; }

// Equal values are not skipped: LoadData passes the stored switch back in to bring the channel in
// line with it.
void SettingManager::SetIsMusicOn(bool value) {
    State& s = S();
    if (!s.data) return;
    s.data->IsMusicOn = value;
    MuteMusic(!value);
    SaveData();
}

void SettingManager::SetIsSoundOn(bool value) {
    State& s = S();
    if (!s.data) return;
    s.data->IsSoundOn = value;
    MuteSound(!value);
    SaveData();
}

void SettingManager::SetIsVibrateOn(bool value) {
    State& s = S();
    if (!s.data) return;
    s.data->IsVibrateOn = value;
    SaveData();
}

Engine::TextSize SettingManager::TextSize() {
    return S().data && S().data->TextSize == static_cast<std::int32_t>(Engine::TextSize::Large) ? Engine::TextSize::Large
                                                                                               : Engine::TextSize::Normal;
}

void SettingManager::SetTextSize(Engine::TextSize value) {
    State& s = S();
    if (!s.data) return;
    s.data->TextSize = static_cast<std::int32_t>(value);
    ApplyTextSize(s.data->TextSize);
    SaveData();
}

// Inside the class this method's name hides the enum's, hence the alias with the namespace spelled
// out.
TrayMode SettingManager::TrayMode() {
    using Mode = Quillfen::TrayMode;
    return S().data && S().data->TrayMode == static_cast<std::int32_t>(Mode::Decoys) ? Mode::Decoys : Mode::Classic;
}

void SettingManager::SetTrayMode(Quillfen::TrayMode value) {
    State& s = S();
    if (!s.data) return;
    s.data->TrayMode = static_cast<std::int32_t>(value);
    SaveData();
}

int SettingManager::MusicVolume() { return S().data ? S().data->MusicVolume : SettingStoData::MaxVolume; }
int SettingManager::SoundVolume() { return S().data ? S().data->SoundVolume : SettingStoData::MaxVolume; }

void SettingManager::SetMusicVolume(int percent) {
    State& s = S();
    if (!s.data) return;
    // The clamped number goes to both the record and the channel: 130 becomes 100, -5 becomes 0.
    // The music switch is left as it is.
    s.data->MusicVolume = std::clamp(percent, 0, SettingStoData::MaxVolume);
    Engine::Audio::Backend().SetLevel(Engine::AudioChannel::Music, LevelOf(s.data->MusicVolume));
    SaveData();
}

void SettingManager::SetSoundVolume(int percent) {
    State& s = S();
    if (!s.data) return;
    s.data->SoundVolume = std::clamp(percent, 0, SettingStoData::MaxVolume);
    Engine::Audio::Backend().SetLevel(Engine::AudioChannel::Sound, LevelOf(s.data->SoundVolume));
    SaveData();
}

bool SettingManager::IsFullscreen() { return S().data && S().data->Fullscreen; }

void SettingManager::SetIsFullscreen(bool value) {
    State& s = S();
    if (!s.data) return;
    // The window is set before the comparison, so it follows the call even when the record already
    // holds the value; only the save is spared.
    Engine::WindowMode::SetFullscreen(value, false);
    if (s.data->Fullscreen == value) return;
    s.data->Fullscreen = value;
    SaveData();
}

// Needs a record, as it reads it unchecked; both callers fill it first.
void SettingManager::ApplyLevelsAndWindow() {
    const SettingStoData& data = *S().data;
    Engine::Audio::Backend().SetLevel(Engine::AudioChannel::Music, LevelOf(data.MusicVolume));
    Engine::Audio::Backend().SetLevel(Engine::AudioChannel::Sound, LevelOf(data.SoundVolume));
    Engine::WindowMode::SetFullscreen(data.Fullscreen, false);
}

// Looks at the switches alone: a volume of 0 with its switch on does not count as mute.
bool SettingManager::IsAllAudioMute() { return !IsSoundOn() && !IsMusicOn(); }

void SettingManager::SetIsAllAudioMute(bool value) {
    SetIsSoundOn(!value);
    SetIsMusicOn(!value);
}

void SettingManager::ShelveAudioSettingsAndMute() {
    State& s = S();
    // Both switches must be read before the mute below, which overwrites them in the record and
    // saves that. A second shelving before the restore would remember them as off.
    s.cacheIsMusicOn = IsMusicOn();
    s.cacheIsSoundOn = IsSoundOn();
    SetIsAllAudioMute(true);
}

void SettingManager::UnShelveAudioSettings() {
    State& s = S();
    // Needs an earlier shelving: without one both remembered values are false and this turns music
    // and sound off.
    SetIsMusicOn(s.cacheIsMusicOn);
    SetIsSoundOn(s.cacheIsSoundOn);
}

void SettingManager::SaveData() {
    ZLog::D(TAG, "SaveData");
    if (S().data) StorageHelper::Save(s_stoKey(), *S().data);
}

void SettingManager::LoadData() {
    State& s = S();
    // Load tries the cache, then this device's file, and is empty when neither gives a usable
    // record.
    s.data = StorageHelper::Load<SettingStoData>(s_stoKey());
    if (!s.data) {
        // The three switches are given because the struct's own defaults are off; the other fields
        // keep theirs: normal text, classic tray, full levels, in a window.
        s.data = SettingStoData{true, true, true};
        SaveData();
    }
    ZLog::D(TAG, "LoadData = " + nlohmann::ordered_json(*s.data).dump());
    // Going through the setters mutes or unmutes the channels, but each also saves, so a load
    // makes two saves, and three when the record is new.
    SetIsSoundOn(s.data->IsSoundOn);
    SetIsMusicOn(s.data->IsMusicOn);
    ApplyTextSize(s.data->TextSize);
    ApplyLevelsAndWindow();
}

void SettingManager::OnDownloadStorageEvent(const EventBase&) {
    // Reads the cache only, which already holds the outcome of the download or player change. If
    // it has no record and the player is the same, the current settings stay.
    std::optional<SettingStoData> cloud = StorageHelper::GetCacheData<SettingStoData>(s_stoKey());
    if (!cloud) {
        // Another player without a record of his own starts from the switches of a first start.
        if (StorageHelper::IsPlayerChange()) LoadData();
        return;
    }
    State& s = S();
    s.data = *cloud;
    // The sources follow the adopted switches at once, not only at their next write.
    MuteMusic(!s.data->IsMusicOn);
    // Muting directly rather than through the setters leaves one save, at the end, instead of one
    // for each switch.
    MuteSound(!s.data->IsSoundOn);
    ApplyTextSize(s.data->TextSize);
    ApplyLevelsAndWindow();
    // The download changed only the cache; this save also brings the adopted record to the
    // device's file.
    SaveData();
}

// Refers to the live record, so what a caller sees changes with later setters, loads and
// downloads.
const std::optional<SettingStoData>& SettingManager::Data() { return S().data; }

// Clears the subscribed flag too, so the next Init subscribes again.
void SettingManager::ResetForTest() { S() = State{}; }

} // namespace Quillfen
