/*
 * Presents a won level from a bag of parameters and leads the player on. WinParam fills the bag
 * from the settled win; OnUIOpen reads it, with fallbacks for missing values, and fixes the replay
 * flag and the level before the stars and the upgrade progress are worked out from them.
 * ShowUpgrade runs once on opening and again on each UpgradeEvent, unless the win was a replay.
 * Host requests and screen changes are started from here, but the counts and upgrade state live in
 * the managers.
 */
#include "screens/ResultUI.h"

#include "audio/AudioManager.h"
#include "engine/Layout.h"
#include "foundation/TextFormat.h"
#include "foundation/EventManager.h"
#include "game/UpgradeEvent.h"
#include "game/LevelStarsManager.h"
#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "game/StarRule.h"
#include "game/UpgradeManager.h"
#include "host/ClientDataManager.h"
#include "host/KoSdkMgr.h"
#include "screens/IdiomMeaningUI.h"
#include "screens/RedMissionRPButton.h"
#include "screens/TrackScreens.h"
#include "ui/UIHelper.h"

#include <algorithm>

namespace Quillfen {

void ResultUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_levelFormat", _levelFormat);
    ReadText(settings, "_hintLeftFormat", _hintLeftFormat);
    ReadText(settings, "_hintReadyText", _hintReadyText);
    ReadText(settings, "_starOnSprite", _starOnSprite);
    ReadText(settings, "_starOffSprite", _starOffSprite);
    ReadText(settings, "_starsCleanText", _starsCleanText);
    ReadText(settings, "_starsWrongFormat", _starsWrongFormat);
    ReadText(settings, "_starsHintFormat", _starsHintFormat);
    ReadText(settings, "_starsBothFormat", _starsBothFormat);
    ReadText(settings, "_replayNoteFormat", _replayNoteFormat);
    ReadText(settings, "_replayNextText", _replayNextText);
}

// The keys and value types must match those OnUIOpen and ShowStars read. A key such as
// "PassedLevel" renamed on one side only would send the reader to its fallback.
UIExtraParam* ResultUI::WinParam(const LevelWin::Settled& settled, const std::string& passedQuestion) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra<int>("PassedLevel", settled.level);
    bag->PutExtra<std::string>("PassedQuestion", passedQuestion);
    bag->PutExtra<bool>("MissionRpBanked", settled.banked);
    bag->PutExtra<bool>("Replay", settled.replay);
    bag->PutExtra<int>("Stars", settled.stars);
    bag->PutExtra<int>("BestStars", settled.bestStars);
    bag->PutExtra<int>("WrongPlaced", settled.wrongPlaced);
    bag->PutExtra<int>("HintsUsed", settled.hintsUsed);
    return bag;
}

void ResultUI::OnUIAwake() {
    _levelTMP = FindNodeComponent<Engine::Label>("_levelTMP");
    _currentLevelTMP = FindNodeComponent<Engine::Label>("_currentLevelTMP");
    _targetLevelTMP = FindNodeComponent<Engine::Label>("_targetLevelTMP");
    _upgradeHintTMP = FindNodeComponent<Engine::Label>("_upgradeHintTMP");
    _upgradePanelGO = FindNode("_upgradePanelGO");
    _progressBarFgImg = FindNodeComponent<Engine::Image>("_progressBarFgImg");
    _progressCursorRT = FindNode("_progressCursorRT");
    _upgradeIconImg = FindNodeComponent<Engine::Image>("_upgradeIconImg");
    // The select screen can open over this one, so an upgrade taken there must redraw the panel
    // with the next target.
    EventManager::Subscribe<UpgradeEvent>(EventHandler::Of(this, &ResultUI::OnUpgradeEvent));
    _subscribed = true;
    // Filled from left to right, as ShowStars lights them by index: two stars light the left and
    // the middle image.
    _starImgs[0] = FindNodeComponent<Engine::Image>("StarLeft");
    _starImgs[1] = FindNodeComponent<Engine::Image>("StarMiddle");
    _starImgs[2] = FindNodeComponent<Engine::Image>("StarRight");
    _starsWhyTMP = FindNodeComponent<Engine::Label>("_starsWhyTMP");
    _replayNoteTMP = FindNodeComponent<Engine::Label>("_replayNoteTMP");
    _nextTextTMP = FindNodeComponent<Engine::Label>("_nextTextTMP");
    // Kept because a replay overwrites the label; OnUIOpen puts this text back for an ordinary
    // win.
    if (_nextTextTMP) _nextText = _nextTextTMP->Text();
}

void ResultUI::OnUIOpen() {
    UIBase::OnUIOpen();
    AudioManager::PlaySound(AudioSoundCode::Win);
    UIExtraParam* bag = ExtraParam();
    _replay = bag && bag->GetExtra<bool>("Replay");
    // The board has charged the level and banked its red packet with the pass (LevelWin).
    if (bag && bag->HasExtra<bool>("MissionRpBanked") && bag->GetExtra<bool>("MissionRpBanked")) CheckMissionRP();

    // Settled before ShowStars and ShowUpgrade, which both look up their values by this level. In
    // the fallback a current level of 8 gives 7, and level 1 stays 1.
    if (bag && bag->HasExtra<int>("PassedLevel")) {
        _passedLevel = bag->GetExtra<int>("PassedLevel");
    } else {
        // The board advances the mission right after it puts the level won into the bag.
        _passedLevel = std::max(MissionManager::Instance().CurrentLevel() - 1, 1);
        ZLog::E(TAG, "OnUIOpen; no PassedLevel; showing level " + std::to_string(_passedLevel));
    }
    if (bag && bag->HasExtra<std::string>("PassedQuestion")) {
        _passedQuestion = bag->GetExtra<std::string>("PassedQuestion");
    } else {
        // Without it the board won is taken for the level's own question, not a replacement.
        const QuestionMainTableDataItem* main = MissionManager::Instance().GetMainQuestionTableDataItemByLevel(_passedLevel);
        // A level with no row in the table yields the name for Id 0 instead of a null access.
        _passedQuestion = QuestionRef::Main(main ? main->Id : 0).Name();
        ZLog::W(TAG, "OnUIOpen; no PassedQuestion; explaining " + _passedQuestion);
    }
    const std::string levelText = TextFormat::Format(_levelFormat, {std::to_string(_passedLevel)});
    SetText(_levelTMP, levelText);
    SetText(_currentLevelTMP, levelText);
    ShowStars(bag);
    if (_replayNoteTMP) _replayNoteTMP->Object().SetActive(_replay);
    SetText(_nextTextTMP, _replay ? _replayNextText : _nextText);
    if (!_replay) {
        ShowUpgrade(true);
        return;
    }
    // A replay moves no level: the upgrade progress and the tasks stay as they were, and the way
    // on is the current level.
    if (_upgradePanelGO) _upgradePanelGO->SetActive(false);
    // The best count in the bag comes first; the stored one is asked only when the bag has none.
    const int best = bag && bag->HasExtra<int>("BestStars") ? bag->GetExtra<int>("BestStars")
                                                             : LevelStarsManager::Instance().BestStars(_passedLevel);
    SetText(_replayNoteTMP, TextFormat::Format(_replayNoteFormat, {std::to_string(best)}));
}

void ResultUI::ShowStars(const UIExtraParam* bag) {
    if (bag && bag->HasExtra<int>("Stars")) {
        // Clamped so that a count outside the range cannot light more or fewer stars than exist.
        _stars = std::clamp(bag->GetExtra<int>("Stars"), 0, StarRule::MaxStars);
    } else {
        _stars = LevelStarsManager::Instance().BestStars(_passedLevel);
        ZLog::W(TAG, "OnUIOpen; no Stars; showing the level's best, " + std::to_string(_stars));
    }
    // _starImgs has three entries, so StarRule::MaxStars must not exceed 3. An image the template
    // lacks is skipped.
    for (int i = 0; i < StarRule::MaxStars; ++i)
        if (_starImgs[i]) _starImgs[i]->sprite = i < _stars ? _starOnSprite : _starOffSprite;
    // The reason belongs to this board's own stars. When the level's best is shown instead, the
    // line stays empty, since these counts would not explain it.
    _starsWhy = bag && bag->HasExtra<int>("Stars") ? WhyText(bag->GetExtra<int>("WrongPlaced"), bag->GetExtra<int>("HintsUsed"))
                                                  : std::string();
    SetText(_starsWhyTMP, _starsWhy);
}

// Picks the text by which counts are above zero: 2 wrong and 0 hints use _starsWrongFormat with
// "2", while 2 and 3 use _starsBothFormat with both numbers. A negative count is taken as none.
std::string ResultUI::WhyText(int wrongPlaced, int hintsUsed) const {
    if (wrongPlaced <= 0 && hintsUsed <= 0) return _starsCleanText;
    if (hintsUsed <= 0) return TextFormat::Format(_starsWrongFormat, {std::to_string(wrongPlaced)});
    if (wrongPlaced <= 0) return TextFormat::Format(_starsHintFormat, {std::to_string(hintsUsed)});
    return TextFormat::Format(_starsBothFormat, {std::to_string(wrongPlaced), std::to_string(hintsUsed)});
}

void ResultUI::OnUIDestroy() {
    if (_subscribed) EventManager::UnSubscribe<UpgradeEvent>(EventHandler::Of(this, &ResultUI::OnUpgradeEvent));
    _subscribed = false;
    UIBase::OnUIDestroy();
}

// A replay shows no progress: an upgrade taken over it changes nothing here.
void ResultUI::OnUpgradeEvent(const EventBase&) {
    if (!_replay) ShowUpgrade(false);
}

void ResultUI::ShowUpgrade(bool opening) {
    UpgradeManager& upgrades = UpgradeManager::Instance();
    const UpgradeTableDataItem* target = upgrades.TargetUpgradeTableDataItem();
    // With no target left there is nothing to measure against, so the panel is hidden and the
    // rest, task reports included, is skipped.
    if (!target) {
        if (_upgradePanelGO) _upgradePanelGO->SetActive(false);
        return;
    }
    if (_upgradePanelGO) _upgradePanelGO->SetActive(true);
    // Without a value the bar and the cursor start at zero.
    _progress = upgrades.ProgressToTarget(_passedLevel).value_or(0.0f);
    SetText(_targetLevelTMP, TextFormat::Format(_levelFormat, {std::to_string(target->Mission)}));

    // TrackOf may give no track; the comparison is then false and the target's own Alias names the
    // icon.
    const bool beauty = TrackOf(target->UpgradeType) == Track::Beauty;
    // Every beauty step shows the same card: which beauty it brings is drawn only when it is taken.
    const std::string icon = UpgradeManager::GetUpgradeSpritePath(
        "card", UpgradeManager::GetUpgradeTypeFolder(target->UpgradeType), beauty ? "tamsel" : target->Alias);
    if (_upgradeIconImg) _upgradeIconImg->sprite = icon;

    // A missing number counts as 0 and so as ready. With 3 levels left the hint shows "3"; at 0 it
    // shows the ready text, and the select screen opens only on the opening call, so an upgrade
    // just taken does not bring up another.
    if (const std::int64_t left = upgrades.LevelsToTarget(_passedLevel).value_or(0); left > 0) {
        SetText(_upgradeHintTMP, TextFormat::Format(_hintLeftFormat, {std::to_string(left)}));
    } else {
        SetText(_upgradeHintTMP, _hintReadyText);
        if (opening) TryOpenUpgradeUI();
    }

    if (_progressBarFgImg) _progressBarFgImg->SetFillAmount(_progress);
    // The cursor uses the same fraction as the fill: a progress of 0.25 on a bar 400 wide puts it
    // at x 100.
    if (_progressCursorRT) _progressCursorRT->Rect().anchoredPosition.x = _progress * CursorTravel();

    // Later calls come from upgrades taken over this screen; without this return each of them
    // would report both tasks again.
    if (!opening) return;
    KoSdkMgr::ReportTaskAward(LevelTaskId);
    KoSdkMgr::ReportTaskAward(UpgradeTaskId);
}

// The cursor's parent serves as the bar. With no cursor or no parent the travel is 0.
float ResultUI::CursorTravel() const {
    const Engine::SceneObject* bar = _progressCursorRT ? _progressCursorRT->Parent() : nullptr;
    return bar ? Engine::Layout::LocalSize(*bar).x : 0.0f;
}

void ResultUI::SetText(Engine::Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// The request waits under the home button's own Reward name, so that button shows the wait and
// refuses clicks until this one is answered.
void ResultUI::CheckMissionRP() {
    // Only a completed red packet is taken off the bank; a closed one waits on the home screen, and
    // so does one the host never answered. The player asked for none: no tip when it fails.
    KoSdkMgr::OpenMissionRp([] { ClientDataManager::Instance().DecMissionRpNum(); },
                            {std::string(RedMissionRPButton::Reward), nullptr});
}

// The level count can say ready while no upgrade waits; that case is logged and nothing opens. A
// type without a track opens nothing either.
void ResultUI::TryOpenUpgradeUI() {
    const UpgradeTableDataItem* waiting = UpgradeManager::Instance().WaitingUpgradeTableDataItem();
    if (!waiting) {
        ZLog::E(TAG, "TryOpenUpgradeUI; 空表WaitingUpgradeTableDataItem");
        return;
    }
    if (const std::optional<Track> track = TrackOf(waiting->UpgradeType)) UIHelper::OpenUI(ScreensOf(*track).select);
}

void ResultUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    // Closed by code once the next screen is open: this screen may be gone by then.
    auto closeThis = [] { UIHelper::DestroyUI(UINameCode::ResultUI); };
    switch (arg) {
    case NextArg:
        // PowerGetUI opens without closeThis, so this screen stays beneath it and the player can
        // press next again afterwards.
        if (!PowerManager::Instance().HasEnterGameNum())
            UIHelper::OpenUI(UINameCode::PowerGetUI);
        else
            UIHelper::OpenUI(UINameCode::GameUI, closeThis);
        break;
    case HomeArg: UIHelper::OpenUI(UINameCode::HomeUI, closeThis); break;
    case MeaningsArg: IdiomMeaningUI::Open(_passedQuestion); break;
    default: break;
    }
}

bool ResultUI::OnBackKey() {
    OnButtonClickEvent(HomeArg);   // back leads home, as the home button does
    return true;
}

} // namespace Quillfen
