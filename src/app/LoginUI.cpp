/*
 * Boots the game from the login screen while a second routine changes the loading text. The first
 * open starts both; LoadGame then waits for the host's answers, sets up settings and timers, loads
 * the tables and opens the home screen before this screen goes away. The steps run strictly in
 * that order, each relying on the ones before.
 */
#include "app/LoginUI.h"

#include "audio/AudioManager.h"
#include "data/TableHelper.h"
#include "foundation/TimerManager.h"
#include "foundation/ZLog.h"
#include "host/KoSdkMgr.h"
#include "host/StatisticUtils.h"
#include "storage/SettingManager.h"
#include "ui/UIHelper.h"

#include <string>

namespace Quillfen {

void LoginUI::OnUIAwake() {
    UIBase::OnUIAwake();
    _loadingTMP = FindNodeComponent<Engine::Label>("LoadingText");
}

void LoginUI::OnUIStart() {
    ZLog::D(TAG, "OnUIStart");
    UIBase::OnUIStart();
}

void LoginUI::OnUIOpen() {
    UIBase::OnUIOpen();
    if (!_loadingRoutine.IsRunning()) _loadingRoutine = StartRoutine(ShowLoadingTxt());
    // A second open of this screen (UIHelper::OpenLoginUI) must not boot again: that would count
    // another login and load every table twice.
    if (_bootStarted) return;
    // Set before the boot starts, so an open that arrives during it already returns above.
    _bootStarted = true;
    StartLoadGame();
}

Engine::Routine LoginUI::ShowLoadingTxt() {
    while (true) {
        co_await Engine::WaitSeconds{0.5f};
        if (_loadingTMP) _loadingTMP->SetText(std::string(_loadingStrArr[static_cast<std::size_t>(_loadingStrIndex)]));
        // Wraps to the first text after the last: with four texts, index 3 gives 4 % 4 = 0.
        _loadingStrIndex = (_loadingStrIndex + 1) % static_cast<std::int32_t>(_loadingStrArr.size());
    }
}

void LoginUI::StartLoadGame() {
    ZLog::D(TAG, "StartLoadGame");
    StartRoutine(LoadGame());
}

Engine::Routine LoginUI::LoadGame() {
    ZLog::D(TAG, "LoadGame");
    // Both requests go out before the wait, which ends only when both are complete.
    KoSdkMgr::RequestUserInfo();
    KoSdkMgr::LoadUserData();
    while (!KoSdkMgr::IsLoadUserDataComplete() || !KoSdkMgr::IsUserInfoRequestComplete()) co_await Engine::NextFrame{};

    SettingManager::Init();
    TimerManager::Init();
    // LoginCount is read from the timer data, so this has to follow TimerManager::Init.
    StatisticUtils::ReportLogin(TimerManager::StorageData().LoginCount);
    co_await TableHelper::LoadAllTables();

    AudioManager::PlayMusic(AudioMusicCode::Bgm1);
    co_await UIHelper::OpenUIAsync(UINameCode::HomeUI);

    OpenLoginPopup();
    DestroySelf();
    if (_loadingRoutine.IsRunning()) StopRoutine(_loadingRoutine);
    UIHelper::CloseUI(UINameCode::LoadingMaskUI);
}

void LoginUI::OpenLoginPopup() { KoSdkMgr::OpenNewbeeDp(); }

} // namespace Quillfen
