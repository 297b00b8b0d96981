// The level-result screen, opened by the board after a win with the parameter "PassedLevel": it
// offers the mission red packet the win banked ("MissionRpBanked"; the board has settled the win,
// charge and bank with the pass, see game/LevelWin.h), shows the progress towards the next upgrade
// (opening the track's select screen when one waits) and leads on or home. Button 2 shows the
// meanings of the won board's idioms; the board names its question in "PassedQuestion".
#pragma once

#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/EventBase.h"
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

    void TryOpenUpgradeUI();
    void CheckMissionRP();   // offers the banked level-pass red packet through the host

    int PassedLevel() const { return _passedLevel; }
    const std::string& PassedQuestion() const { return _passedQuestion; }   // "main:<Id>" or "alt:<Id>"
    float Progress() const { return _progress; }   // 0..1 from the previous upgrade to the target

private:
    // The progress to the upgrade target; on opening it also opens the select screen of one that
    // waits and reports the tasks, later (an upgrade taken over this screen) it only shows the next.
    void ShowUpgrade(bool opening);
    void OnUpgradeEvent(const EventBase& e);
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
    int _passedLevel = 0;
    std::string _passedQuestion;
    float _progress = 0;

    std::string _levelFormat;      // "{0}" stands for the level
    std::string _hintLeftFormat;   // "{0}" stands for the levels still to win
    std::string _hintReadyText;
};

} // namespace Quillfen
