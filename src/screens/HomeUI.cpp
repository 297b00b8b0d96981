/*
 * Paints the home screen from the game's managers and turns its buttons into other screens.
 * OnUIAwake finds the template's nodes and subscribes to three events, OnUIStart paints everything
 * once, and from then on an event repaints only its own part: upgrades, stars or the daily entry.
 * The Init methods read the managers afresh, so they can run again at any time, and they skip a
 * node the template lacks. The day can change without an event, so Update watches for that itself.
 */
#include "screens/HomeUI.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "foundation/EventManager.h"
#include "foundation/TextFormat.h"
#include "foundation/ZLog.h"
#include "game/DailyEvent.h"
#include "game/DailyManager.h"
#include "game/LevelStarsEvent.h"
#include "game/LevelStarsManager.h"
#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "game/UpgradeEvent.h"
#include "game/UpgradeManager.h"
#include "screens/TrackScreens.h"
#include "screens/UpgradeArt.h"
#include "ui/UIHelper.h"

namespace Quillfen {

void HomeUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_startButtonText", _startButtonText);
    ReadText(settings, "_levelsLeftFormat", _levelsLeftFormat);
    ReadText(settings, "_readyFormat", _readyFormat);
    // Read by TrackIndex, so the phrases must stand in track order; a track past the end of the
    // list falls back to its type name in InitUpgradeText.
    _trackPhrases = ReadTextList(settings, "_trackPhrases", "one phrase per track");
    ReadText(settings, "_dailyStreakFormat", _dailyStreakFormat);
}

void HomeUI::OnUIAwake() {
    UIBase::OnUIAwake();
    _currentLevelTMP = FindNodeComponent<Engine::Label>("_currentLevelTMP");
    _startButtonTMP = FindNodeComponent<Engine::Label>("_startButtonTMP");
    _starTotalTMP = FindNodeComponent<Engine::Label>("_starTotalTMP");
    _dailyDayTMP = FindNodeComponent<Engine::Label>("_dailyDayTMP");
    _dailyStreakTMP = FindNodeComponent<Engine::Label>("_dailyStreakTMP");
    _dailyTodoGO = FindNode("_dailyTodoGO");
    _dailyDoneGO = FindNode("_dailyDoneGO");
    _dailyStreakGO = FindNode("_dailyStreakGO");
    _houseImg = FindNodeComponent<Engine::Image>("_houseImg");
    _stratumDragon = FindNode("_stratumDragon");
    _beautyDragon = FindNode("_beautyDragon");
    // Stored by TrackIndex so that InitUpgradeDialog can walk the tracks and find each one's hint.
    _upgradeHints[TrackIndex(Track::House)] = FindNode("_houseUpgradeHint");
    _upgradeHints[TrackIndex(Track::Stratum)] = FindNode("_stratumUpgradeHint");
    _upgradeHints[TrackIndex(Track::Beauty)] = FindNode("_beautyUpgradeHint");
    EventManager::Subscribe<UpgradeEvent>(EventHandler::Of(this, &HomeUI::OnUpgradeEvent));
    EventManager::Subscribe<LevelStarsEvent>(EventHandler::Of(this, &HomeUI::OnLevelStarsEvent));
    EventManager::Subscribe<DailyEvent>(EventHandler::Of(this, &HomeUI::OnDailyEvent));
    // Tells OnUIDestroy that there are subscriptions to take back; a screen destroyed without
    // having woken has none.
    _subscribed = true;
}

void HomeUI::OnUIStart() {
    UIBase::OnUIStart();
    // An empty setting leaves the text the template gave the button.
    if (_startButtonTMP && !_startButtonText.empty()) _startButtonTMP->text = _startButtonText;
    InitUpgrade();
    InitStars();
    InitDaily();
}

void HomeUI::OnUIDestroy() {
    if (_subscribed) {
        // These must name the same object and methods as the subscriptions in OnUIAwake; a handler
        // added there needs its counterpart here, or an event could still reach a destroyed
        // screen.
        EventManager::UnSubscribe<UpgradeEvent>(EventHandler::Of(this, &HomeUI::OnUpgradeEvent));
        EventManager::UnSubscribe<LevelStarsEvent>(EventHandler::Of(this, &HomeUI::OnLevelStarsEvent));
        EventManager::UnSubscribe<DailyEvent>(EventHandler::Of(this, &HomeUI::OnDailyEvent));
    }
    _subscribed = false;
    UIBase::OnUIDestroy();
}

void HomeUI::OnUpgradeEvent(const EventBase&) { InitUpgrade(); }
void HomeUI::OnLevelStarsEvent(const EventBase&) { InitStars(); }
void HomeUI::OnDailyEvent(const EventBase&) { InitDaily(); }

void HomeUI::Update(float /*dt*/) {
    // Repaints the daily entry when the date changes while the screen is open. InitDaily stores
    // the new day, so this happens once per change: with 100 shown and 101 today, one repaint
    // stores 101 and the next frame finds them equal. A negative stored day switches the check
    // off.
    if (_dailyShownDay >= 0 && DailyManager::Today().day != _dailyShownDay) InitDaily();
}

void HomeUI::InitDaily() {
    DailyManager& daily = DailyManager::Instance();
    const DailyManager::Streaks streaks = daily.CurrentStreaks();
    const DailyDate today = DailyManager::Today();
    // Keeps the day value that Update compares, not the day of the month shown on the label, which
    // repeats from month to month.
    _dailyShownDay = today.day;
    const bool done = daily.IsSolved(today);
    if (_dailyDayTMP) _dailyDayTMP->SetText(std::to_string(today.DayOfMonth()));
    if (_dailyTodoGO) _dailyTodoGO->SetActive(!done);
    if (_dailyDoneGO) _dailyDoneGO->SetActive(done);
    // With a streak of 0 the node is hidden, though the label below still gets its text.
    if (_dailyStreakGO) _dailyStreakGO->SetActive(streaks.current > 0);
    if (_dailyStreakTMP) _dailyStreakTMP->SetText(TextFormat::Format(_dailyStreakFormat, {std::to_string(streaks.current)}));
}

void HomeUI::InitStars() {
    if (!_starTotalTMP) return;
    const std::int32_t current = MissionManager::Instance().CurrentLevel();
    _starTotalTMP->SetText(std::to_string(LevelStarsManager::Instance().TotalStarsBefore(current)));
}

void HomeUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case StartArg:
        // Power is only checked here; the result screen takes it when the level is won.
        if (PowerManager::Instance().HasEnterGameNum()) StartGame();
        else UIHelper::OpenUI(UINameCode::PowerGetUI);
        return;
    case SettingsArg: UIHelper::OpenUI(UINameCode::SettingUI); return;
    case LevelsArg: UIHelper::OpenUI(UINameCode::LevelListUI); return;
    case StatsArg: UIHelper::OpenUI(UINameCode::StatsUI); return;
    case CollectionArg: UIHelper::OpenUI(UINameCode::IdiomCollectionUI); return;
    case DailyArg: UIHelper::OpenUI(UINameCode::DailyUI); return;
    case ReloadSceneArg: StartRoutine(Test_ChangeScene()); return;
    default: break;
    }
    // A track's button: the step of that track that waits, else the whole track.
    for (const TrackInfo& info : Tracks) {
        // Only arguments the switch did not return on get here; one that matches no track either
        // does nothing.
        if (arg != TrackArgs[TrackIndex(info.track)]) continue;
        const TrackScreens& screens = ScreensOf(info.track);
        UIHelper::OpenUI(WaitingTrack() == info.track ? screens.select : screens.list);
        return;
    }
}

// Empty both when no upgrade waits and when the waiting row's type belongs to no track. In either
// case a track button opens its list and no hint is shown.
std::optional<Track> HomeUI::WaitingTrack() {
    const UpgradeTableDataItem* waiting = UpgradeManager::Instance().WaitingUpgradeTableDataItem();
    return waiting ? TrackOf(waiting->UpgradeType) : std::nullopt;
}

bool HomeUI::OnBackKey() {
    UIHelper::OpenUI(UINameCode::QuitConfirmUI);
    return true;
}

void HomeUI::StartGame() {
    // The board may report back after this screen has gone, so the callback holds a Ref and tests
    // it before use. The home screen stays until the board is open, so there is no gap between the
    // two.
    Engine::Ref<HomeUI> self(this);
    auto openBoard = [self] {
        UIHelper::OpenUI(UINameCode::GameUI, [self] {
            if (self) self->DestroySelf();
        });
    };
    // On level 1 the help screen comes first and is handed openBoard to go on with; from level 2
    // the board opens directly.
    if (MissionManager::Instance().CurrentLevel() > 1) openBoard();
    else UIHelper::OpenUI(UINameCode::GameHelpUI, openBoard);
}

void HomeUI::InitUpgrade() {
    InitHouse();
    InitStratum();
    InitBeauty();
    InitUpgradeDialog();
    InitUpgradeText();
}

void HomeUI::InitHouse() {
    const UpgradeTableDataItem* house = UpgradeManager::Instance().CurrentHouseUpgradeTableItem();
    // Without a usable row the error is logged and the picture already shown stays.
    if (!house || house->Alias.empty()) {
        ZLog::E(TAG, "InitHouse; alias is null");
        return;
    }
    if (_houseImg) UpgradeArt::ShowPicture(*_houseImg, "main", "house", house->Alias, house->Name, TAG);
}

void HomeUI::InitStratum() {
    const UpgradeTableDataItem* rank = UpgradeManager::Instance().CurrentStratumUpgradeTableItem();
    if (!rank || rank->Alias.empty()) {
        ZLog::E(TAG, "InitStratum; alias is null");
        return;
    }
    if (_stratumDragon) UpgradeArt::ShowAnimation(*_stratumDragon, "stratum", rank->Alias, rank->Name, TAG);
}

void HomeUI::InitBeauty() {
    UpgradeManager& upgrades = UpgradeManager::Instance();
    // A beauty count of 0 is a normal state, shown with the "default" art and no error; only above
    // 0 must there be a row with an alias.
    std::string alias = "default";
    std::string name = alias;
    if (upgrades.CurrentBeautyNum() > 0) {
        const BeautyTableDataItem* beauty = upgrades.CurrentBeautyBeautyTableItem();
        if (!beauty || beauty->Alias.empty()) {
            ZLog::E(TAG, "InitBeauty; alias is null");
            return;
        }
        alias = beauty->Alias;
        name = beauty->Name;
    }
    if (_beautyDragon) UpgradeArt::ShowAnimation(*_beautyDragon, "beauty", alias, name, TAG);
}

void HomeUI::InitUpgradeDialog() {
    // Asked once for all the tracks, so at most one hint is lit; an empty answer equals no track
    // and hides them all.
    const std::optional<Track> waiting = WaitingTrack();
    for (const TrackInfo& info : Tracks)
        if (Engine::SceneObject* hint = _upgradeHints[TrackIndex(info.track)]) hint->SetActive(waiting == info.track);
}

void HomeUI::InitUpgradeText() {
    if (!_currentLevelTMP) return;
    const UpgradeManager& upgrades = UpgradeManager::Instance();
    const UpgradeTableDataItem* target = upgrades.TargetUpgradeTableDataItem();
    // Hides the label when there is no target left, and brings it back if a later upgrade event
    // finds one.
    _currentLevelTMP->Object().SetActive(target != nullptr);
    if (!target) return;
    // The level now in play counts: the same number the result screen shows after it.
    const std::int64_t remaining =
        upgrades.LevelsToTarget(std::int64_t{MissionManager::Instance().CurrentLevel()} - 1).value_or(0);
    // The player reads the track's own phrase; the type names stay the analytics' words.
    const std::optional<Track> track = TrackOf(target->UpgradeType);
    // The bounds check covers a template that lists fewer phrases than there are tracks.
    const std::string name = track && TrackIndex(*track) < _trackPhrases.size()
                                 ? _trackPhrases[TrackIndex(*track)]
                                 : upgrades.GetUpgradeTypeName(target->UpgradeType, false);
    // A missing count was turned into 0 above, so it reads as ready, as does a negative one; a
    // count of 3 fills the other format with "3" and the name.
    _currentLevelTMP->text = remaining <= 0 ? TextFormat::Format(_readyFormat, {name})
                                            : TextFormat::Format(_levelsLeftFormat, {std::to_string(remaining), name});
}

// Runs as a routine begun by StartRoutine; the co_await is also what makes this function a
// coroutine, so it can't simply be dropped.
Engine::Routine HomeUI::Test_ChangeScene() {
    ZLog::D(TAG, "Test_ChangeScene");
    Engine::Engine::Instance().LoadScene("home");
    // The load at the end of this frame takes this screen with the scene; nothing waits on after it.
    co_await Engine::NextFrame();
}

} // namespace Quillfen
