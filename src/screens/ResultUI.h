// The level-result screen, opened by the board after a win with the parameter "PassedLevel": it
// offers the mission red packet the win banked ("MissionRpBanked"; the board has settled the win,
// charge and bank with the pass, see game/LevelWin.h), shows the progress towards the next upgrade
// (opening the track's select screen when one waits) and leads on or home. Button 2 shows the
// meanings of the won board's idioms; the board names its question in "PassedQuestion".
// It shows the stars the board earned ("Stars") and a line saying why ("WrongPlaced", "HintsUsed").
// After a replay ("Replay") it shows the level's best stars instead of the upgrade progress,
// offers no red packet and leads on to the current level.
#pragma once

#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/EventBase.h"
#include "game/LevelWin.h"
#include "ui/UIBase.h"

#include <string>

namespace Quillfen {

struct UpgradeTableDataItem;

class ResultUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[ResultUI]";
    static constexpr int NextArg = 0, HomeArg = 1;   // beside MeaningsArg
    static constexpr int LevelTaskId = 2003;
    static constexpr int UpgradeTaskId = 3006;
    static constexpr int MeaningsArg = 2;

    void ReadSettings(const nlohmann::json& settings) override;   // the texts of the screen
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnUIDestroy() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    // The parameters of a settled win, for the board to open this screen with.
    static UIExtraParam* WinParam(const LevelWin::Settled& settled, const std::string& passedQuestion);

    void TryOpenUpgradeUI();
    void CheckMissionRP();   // offers the banked level-pass red packet through the host

    int PassedLevel() const { return _passedLevel; }
    int Stars() const { return _stars; }
    bool WasReplay() const { return _replay; }
    const std::string& StarsWhy() const { return _starsWhy; }
    const std::string& PassedQuestion() const { return _passedQuestion; }   // "main:<Id>" or "alt:<Id>"
    float Progress() const { return _progress; }   // 0..1 from the previous upgrade to the target

private:
    // The progress to the upgrade target; on opening it also opens the select screen of one that
    // waits and reports the tasks, later (an upgrade taken over this screen) it only shows the next.
    void ShowUpgrade(bool opening);
    void OnUpgradeEvent(const EventBase& e);
    void ShowStars(const UIExtraParam* bag);
    std::string WhyText(int wrongPlaced, int hintsUsed) const;
    void SetText(Engine::Label* label, std::string text);
    float CursorTravel() const;   // the width of the bar the cursor runs along

    bool _subscribed = false;
    Engine::Label* _levelTMP = nullptr;
    Engine::Label* _currentLevelTMP = nullptr;
    Engine::Label* _targetLevelTMP = nullptr;
    Engine::Label* _upgradeHintTMP = nullptr;
    Engine::SceneObject* _upgradePanelGO = nullptr;
    Engine::Image* _progressBarFgImg = nullptr;
    Engine::SceneObject* _progressCursorRT = nullptr;
    Engine::Image* _upgradeIconImg = nullptr;
    Engine::Image* _starImgs[3] = {};
    Engine::Label* _starsWhyTMP = nullptr;
    Engine::Label* _replayNoteTMP = nullptr;
    Engine::Label* _nextTextTMP = nullptr;
    int _passedLevel = 0;
    int _stars = 0;
    bool _replay = false;
    std::string _starsWhy;
    std::string _passedQuestion;
    float _progress = 0;

    std::string _levelFormat;      // "{0}" stands for the level
    std::string _hintLeftFormat;   // "{0}" stands for the levels still to win
    std::string _hintReadyText;
    std::string _starOnSprite, _starOffSprite;
    std::string _starsCleanText;     // no wrong placement, no hint
    std::string _starsWrongFormat;   // "{0}" the wrong placements
    std::string _starsHintFormat;    // "{0}" the hints
    std::string _starsBothFormat;    // "{0}" the wrong placements, "{1}" the hints
    std::string _replayNoteFormat;   // "{0}" the level's best stars
    std::string _replayNextText;     // the next button's text after a replay
    std::string _nextText;           // ... and after a level's win, as the template has it
};

} // namespace Quillfen
