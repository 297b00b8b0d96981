// The daily screen (每日一题, code 34): the month of today as a calendar, the dates won marked with
// their stars, today's date and the past dates of the month playable (a cell's button carries its
// day of the month as its arg; a past date won late marks the calendar only), and the current and
// best streak. Button 100 plays today's board. Opened by the board after a daily win (WinParam) it
// shows the win over the calendar: stars, time, streak, 复制成绩 (101) putting the share text on
// the clipboard, the meanings (102) and a close (103). Button 0 (CloseArg) and the back key lead home.
#pragma once

#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/EventBase.h"
#include "game/DailyDate.h"
#include "game/LevelWin.h"
#include "ui/UIBase.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Engine {
class Button;
}

namespace Quillfen {

class DailyUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[DailyUI]";
    static constexpr int PlayTodayArg = 100, CopyArg = 101, MeaningsArg = 102, WonCloseArg = 103;
    static constexpr int CalendarCells = 42;   // six weeks of seven days, Monday first

    // The parameters of a settled daily win and the seconds it took, for the board to open this with.
    static UIExtraParam* WinParam(const LevelWin::Settled& settled, int seconds, const std::string& question);
    // "成语填字 每日一题 2027-01-03 ★★★ 1分42秒 连续5天" from the template's formats.
    std::string ShareText(const std::string& date, int stars, int seconds, int streak, bool onDay) const;

    void ReadSettings(const nlohmann::json& settings) override;
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnUIDestroy() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;
    void Update(float dt) override;   // left open past midnight, the calendar turns to the new day

    void Play(DailyDate date);   // opens the board on that date's board (today or a past date of the month)
    void ShowCalendar();
    bool WonShown() const;
    const std::string& LastShare() const { return _share; }

private:
    void OnDailyEvent(const EventBase& e);
    void ShowWon(const UIExtraParam& bag);
    void ShowWonPanel(bool shown);
    std::string TimeText(int seconds) const;
    static void SetText(Engine::Label* label, const std::string& text);

    struct Cell {
        Engine::Button* button = nullptr;
        Engine::Label* day = nullptr;
        Engine::Label* mark = nullptr;
        Engine::SceneObject* bg = nullptr;
        Engine::SceneObject* today = nullptr;
        Engine::SceneObject* won = nullptr;
    };
    std::array<Cell, CalendarCells> _cells{};
    std::vector<Engine::Button*> _calendarButtons;   // the cells', the close and today's: no focus under the win
    bool _subscribed = false;
    DailyDate _today;
    Engine::Label* _monthTMP = nullptr;
    Engine::Label* _streakTMP = nullptr;
    Engine::Label* _todayTMP = nullptr;
    Engine::Label* _playTodayTMP = nullptr;
    Engine::SceneObject* _wonPanelGO = nullptr;
    Engine::Label* _wonTitleTMP = nullptr;
    Engine::Label* _wonTimeTMP = nullptr;
    Engine::Label* _wonStreakTMP = nullptr;
    Engine::Image* _wonStars[3] = {};
    std::string _wonQuestion;
    std::string _share;

    std::string _monthFormat = "{0}年{1}月";
    std::string _streakFormat = "{0} {1}";
    std::string _todayOpenText, _todayDoneFormat, _playTodayText, _playAgainText;
    std::string _wonTitleFormat, _wonLateFormat, _timeFormat, _secondsFormat, _wonTimeFormat, _wonStreakFormat, _wonLateText;
    std::string _shareFormat, _shareStreakFormat, _shareLateText, _copiedTip;
    std::string _starOnSprite, _starOffSprite;
};

} // namespace Quillfen
