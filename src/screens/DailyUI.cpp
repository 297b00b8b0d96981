/*
 * Draws the current month from DailyManager's records and lays the result of a just-won board over
 * it. Redraws go through ShowCalendar, which runs on opening, on a DailyEvent, on a change of date
 * and when the win panel is shown or hidden. It stores the date it drew in _today, and the day
 * buttons and Play count from that date. A win arrives as a parameter bag packed by WinParam and
 * unpacked by ShowWon, which keeps the share text and the question for the panel's buttons.
 */
#include "screens/DailyUI.h"

#include "engine/Button.h"
#include "engine/Clipboard.h"
#include "foundation/EventManager.h"
#include "foundation/TextFormat.h"
#include "foundation/ZLog.h"
#include "game/DailyEvent.h"
#include "game/DailyManager.h"
#include "game/StarRule.h"
#include "screens/GameUI.h"
#include "screens/IdiomMeaningUI.h"
#include "ui/UIHelper.h"

#include <algorithm>

namespace Quillfen {

namespace {

// Whole strings are appended because each star takes several bytes in UTF-8. Stars(2, 3) gives
// "★★☆".
std::string Stars(int stars, int of) {
    std::string text;
    for (int i = 0; i < of; ++i) text.append(i < stars ? "★" : "☆");
    return text;
}

} // namespace

// Each key equals its field's name. Only _monthFormat and _streakFormat hold a text before this
// runs; an empty _copiedTip makes copying silent.
void DailyUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_monthFormat", _monthFormat);
    ReadText(settings, "_streakFormat", _streakFormat);
    ReadText(settings, "_todayOpenText", _todayOpenText);
    ReadText(settings, "_todayDoneFormat", _todayDoneFormat);
    ReadText(settings, "_playTodayText", _playTodayText);
    ReadText(settings, "_playAgainText", _playAgainText);
    ReadText(settings, "_wonTitleFormat", _wonTitleFormat);
    ReadText(settings, "_wonLateFormat", _wonLateFormat);
    ReadText(settings, "_timeFormat", _timeFormat);
    ReadText(settings, "_secondsFormat", _secondsFormat);
    ReadText(settings, "_wonTimeFormat", _wonTimeFormat);
    ReadText(settings, "_wonStreakFormat", _wonStreakFormat);
    ReadText(settings, "_wonLateText", _wonLateText);
    ReadText(settings, "_shareFormat", _shareFormat);
    ReadText(settings, "_shareStreakFormat", _shareStreakFormat);
    ReadText(settings, "_shareLateText", _shareLateText);
    ReadText(settings, "_copiedTip", _copiedTip);
    ReadText(settings, "_starOnSprite", _starOnSprite);
    ReadText(settings, "_starOffSprite", _starOffSprite);
}

// Keys and value types must match what ShowWon reads. The presence of "DailyWon" alone makes
// OnUIOpen show the win, even when its text is empty.
UIExtraParam* DailyUI::WinParam(const LevelWin::Settled& settled, int seconds, const std::string& question) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra<std::string>("DailyWon", settled.dailyDate.value_or(""));
    bag->PutExtra<std::string>("PassedQuestion", question);
    bag->PutExtra<int>("Stars", settled.stars);
    bag->PutExtra<int>("Seconds", std::max(0, seconds));
    bag->PutExtra<bool>("OnDay", settled.onDay);
    bag->PutExtra<int>("Streak", settled.streak);
    return bag;
}

void DailyUI::OnUIAwake() {
    _monthTMP = FindNodeComponent<Engine::Label>("_monthTMP");
    _streakTMP = FindNodeComponent<Engine::Label>("_streakTMP");
    _todayTMP = FindNodeComponent<Engine::Label>("_todayTMP");
    _playTodayTMP = FindNodeComponent<Engine::Label>("_playTodayTMP");
    _wonPanelGO = FindNode("_wonPanelGO");
    _wonTitleTMP = FindNodeComponent<Engine::Label>("_wonTitleTMP");
    _wonTimeTMP = FindNodeComponent<Engine::Label>("_wonTimeTMP");
    _wonStreakTMP = FindNodeComponent<Engine::Label>("_wonStreakTMP");
    // Node names count from 1 and the array from 0: "_wonStar1" fills _wonStars[0].
    for (int i = 0; i < 3; ++i) _wonStars[i] = FindNodeComponent<Engine::Image>("_wonStar" + std::to_string(i + 1));
    Engine::SceneObject* grid = FindNode("_calendar");
    for (int i = 0; grid && i < CalendarCells; ++i) {
        Engine::SceneObject* node = grid->Find("Day" + std::to_string(i));
        // A missing day leaves its Cell with null pointers and the others still get filled, which
        // is why ShowCalendar tests a cell's labels and button before using them.
        if (!node) {
            ZLog::E(TAG, "the calendar of the template lacks Day" + std::to_string(i));
            continue;
        }
        Cell& cell = _cells[static_cast<std::size_t>(i)];
        cell.button = node->GetComponent<Engine::Button>();
        // A cell's day changes with the month: its press hands on the arg it carries now.
        if (Engine::Button* button = cell.button)
            button->AddListener([this, button] {
                if (button->arg) OnButtonClickEvent(*button->arg);
            });
        if (cell.button) _calendarButtons.push_back(cell.button);
        if (Engine::SceneObject* day = node->Find("_dayTMP")) cell.day = day->GetComponent<Engine::Label>();
        if (Engine::SceneObject* mark = node->Find("_markTMP")) cell.mark = mark->GetComponent<Engine::Label>();
        cell.bg = node->Find("_bg");
        cell.today = node->Find("_today");
        cell.won = node->Find("_won");
    }
    // The win panel's own buttons stay out of this list, so that they keep the focus when
    // ShowWonPanel takes it from the calendar.
    for (const char* name : {"CloseButton", "PlayTodayButton"})
        if (Engine::Button* button = FindNodeComponent<Engine::Button>(name)) _calendarButtons.push_back(button);
    EventManager::Subscribe<DailyEvent>(EventHandler::Of(this, &DailyUI::OnDailyEvent));
    _subscribed = true;
}

// The handler is built again from the same object and method as in OnUIAwake; change both
// together, or the subscription outlives the screen. The flag skips this for a screen that never
// subscribed.
void DailyUI::OnUIDestroy() {
    if (_subscribed) EventManager::UnSubscribe<DailyEvent>(EventHandler::Of(this, &DailyUI::OnDailyEvent));
    _subscribed = false;
    UIBase::OnUIDestroy();
}

void DailyUI::OnDailyEvent(const EventBase&) { ShowCalendar(); }

void DailyUI::OnUIOpen() {
    UIBase::OnUIOpen();
    // After a daily win the board is gone: home waits beneath, as it does when the calendar opens from it.
    if (!UIHelper::IsUIOpen(UINameCode::HomeUI)) UIHelper::OpenUI(UINameCode::HomeUI);
    ShowCalendar();
    const UIExtraParam* bag = ExtraParam();
    // Without a win in the bag the panel is hidden explicitly, since an earlier opening may have
    // left it up.
    if (bag && bag->HasExtra<std::string>("DailyWon")) ShowWon(*bag);
    else ShowWonPanel(false);
}

// The panel is switched first because ShowCalendar asks WonShown when it sets each cell's focus.
// On closing, the loop makes even the days to come focusable, and the redraw after it takes that
// back.
void DailyUI::ShowWonPanel(bool shown) {
    UIHelper::SetShown(_wonPanelGO, shown);
    // While the win is shown the keyboard focus goes round its buttons only.
    for (Engine::Button* button : _calendarButtons) button->focusable = !shown;
    ShowCalendar();
}

void DailyUI::SetText(Engine::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

void DailyUI::ShowCalendar() {
    DailyManager& daily = DailyManager::Instance();
    const DailyManager::Streaks streaks = daily.CurrentStreaks();
    _today = DailyManager::Today();
    SetText(_monthTMP, TextFormat::Format(_monthFormat, {std::to_string(_today.Year()), std::to_string(_today.Month())}));
    SetText(_streakTMP, TextFormat::Format(_streakFormat, {std::to_string(streaks.current), std::to_string(streaks.best)}));
    const bool doneToday = daily.IsSolved(_today);
    SetText(_todayTMP, doneToday ? TextFormat::Format(_todayDoneFormat, {Stars(daily.StarsOf(_today), StarRule::MaxStars)})
                                 : _todayOpenText);
    SetText(_playTodayTMP, doneToday ? _playAgainText : _playTodayText);

    // On the 17th this steps back 16 days, to the 1st.
    const DailyDate first = _today.Plus(1 - _today.DayOfMonth());
    // The number of blank cells before the 1st. With a lead of 2, cell 2 gives 2 - 2 + 1 = day 1
    // and cell 0 gives -1, outside the month. A lead of 6 with 31 days ends at cell 36, within the
    // 42.
    const int lead = first.Weekday();
    const int days = DailyDate::DaysInMonth(_today.Year(), _today.Month());
    for (int i = 0; i < CalendarCells; ++i) {
        Cell& cell = _cells[static_cast<std::size_t>(i)];
        const int dayOfMonth = i - lead + 1;
        const bool inMonth = dayOfMonth >= 1 && dayOfMonth <= days;
        const DailyDate date = first.Plus(dayOfMonth - 1);
        // The blank cells before the 1st carry dates of the previous month, which are also before
        // today; without inMonth they would be playable.
        const bool playable = inMonth && date <= _today;
        const std::int32_t stars = inMonth ? daily.StarsOf(date) : 0;
        UIHelper::SetShown(cell.bg, inMonth);
        if (cell.day) {
            UIHelper::SetShown(&cell.day->Object(), inMonth);
            if (inMonth) cell.day->SetText(std::to_string(dayOfMonth));
            // Days still to come are shown faded: they cannot be played yet.
            cell.day->color.a = playable ? 1.0f : 0.35f;
        }
        UIHelper::SetShown(cell.today, inMonth && date == _today);
        UIHelper::SetShown(cell.won, stars > 0);
        if (cell.mark) {
            UIHelper::SetShown(&cell.mark->Object(), stars > 0);
            if (stars > 0) cell.mark->SetText(Stars(stars, StarRule::MaxStars));
        }
        if (cell.button) {
            // A cell without an arg ignores its press, as the listener from OnUIAwake checks for
            // one.
            cell.button->arg = playable ? std::optional<int>(dayOfMonth) : std::nullopt;
            cell.button->interactable = playable;
            // The panel is checked here too, because a DailyEvent or a new day can redraw the
            // calendar beneath it and would otherwise hand the focus back.
            cell.button->focusable = playable && !WonShown();
        }
    }
}

// 59 uses the seconds format alone, 60 gives 1 and 0, 102 gives 1 and 42. Minutes are not carried
// into hours: 3725 gives 62 and 5.
std::string DailyUI::TimeText(int seconds) const {
    if (seconds < 60) return TextFormat::Format(_secondsFormat, {std::to_string(seconds)});
    return TextFormat::Format(_timeFormat, {std::to_string(seconds / 60), std::to_string(seconds % 60)});
}

// The format's arguments are, in order, date, stars, time and tail. The tail names the streak only
// for a board won on its own day.
std::string DailyUI::ShareText(const std::string& date, int stars, int seconds, int streak, bool onDay) const {
    const std::string tail = onDay ? TextFormat::Format(_shareStreakFormat, {std::to_string(streak)}) : _shareLateText;
    return TextFormat::Format(_shareFormat,
                              {date, Stars(std::clamp(stars, 0, StarRule::MaxStars), StarRule::MaxStars), TimeText(seconds), tail});
}

// Extras other than the date may be absent and fall back to zero, false or empty text; an empty
// question leaves the meanings button without effect.
void DailyUI::ShowWon(const UIExtraParam& bag) {
    const std::string date = bag.GetExtra<std::string>("DailyWon");
    const int stars = bag.HasExtra<int>("Stars") ? bag.GetExtra<int>("Stars") : 0;
    const int seconds = bag.HasExtra<int>("Seconds") ? bag.GetExtra<int>("Seconds") : 0;
    const bool onDay = bag.HasExtra<bool>("OnDay") && bag.GetExtra<bool>("OnDay");
    const int streak = bag.HasExtra<int>("Streak") ? bag.GetExtra<int>("Streak") : 0;
    _wonQuestion = bag.HasExtra<std::string>("PassedQuestion") ? bag.GetExtra<std::string>("PassedQuestion") : "";
    ShowWonPanel(true);
    // A date that does not parse shows as "?" in the title, while the share text carries it as
    // received.
    const std::optional<DailyDate> won = DailyDate::Parse(date);
    const std::string month = won ? std::to_string(won->Month()) : "?";
    const std::string day = won ? std::to_string(won->DayOfMonth()) : "?";
    SetText(_wonTitleTMP, TextFormat::Format(onDay ? _wonTitleFormat : _wonLateFormat, {month, day}));
    SetText(_wonTimeTMP, TextFormat::Format(_wonTimeFormat, {TimeText(seconds)}));
    SetText(_wonStreakTMP, onDay ? TextFormat::Format(_wonStreakFormat, {std::to_string(streak)}) : _wonLateText);
    for (int i = 0; i < 3; ++i)
        if (_wonStars[i]) _wonStars[i]->sprite = i < stars ? _starOnSprite : _starOffSprite;
    _share = ShareText(date, stars, seconds, streak, onDay);
}

// Checked each frame, but a new date redraws once, since ShowCalendar stores it in _today.
void DailyUI::Update(float /*dt*/) {
    if (DailyManager::Today() != _today) ShowCalendar();
}

// The panel's active flag is the only record of this state; without a panel in the template the
// answer is false.
bool DailyUI::WonShown() const { return _wonPanelGO && _wonPanelGO->ActiveSelf(); }

void DailyUI::Play(DailyDate date) {
    // Year and month are both compared, as the same month of an earlier year would pass the other
    // tests.
    if (date > _today || date.Year() != _today.Year() || date.Month() != _today.Month()) {
        ZLog::E(TAG, "Play; " + date.Text() + " is not a day of this month up to today (" + _today.Text() + ")");
        return;
    }
    // The daily board costs no power: it opens without the level's check.
    GameUI::OpenDaily(date, [] {
        // The callback captures nothing, so it does not depend on this screen, which it destroys.
        UIHelper::DestroyUI(UINameCode::DailyUI);
        UIHelper::DestroyUI(UINameCode::HomeUI);
    });
}

void DailyUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case CloseArg: DestroySelf(); return;
    case PlayTodayArg: Play(DailyManager::Today()); return;
    case CopyArg:
        // Empty until ShowWon has built a text.
        if (_share.empty()) return;
        Engine::Clipboard::SetText(_share);
        if (!_copiedTip.empty()) UIHelper::TipMessage(_copiedTip);
        return;
    case MeaningsArg:
        if (!_wonQuestion.empty()) IdiomMeaningUI::Open(_wonQuestion);
        return;
    case WonCloseArg: ShowWonPanel(false); return;
    default: break;
    }
    // Day numbers cannot collide with the named args, 0 and 100 to 103. On the 17th, arg 5 gives
    // Plus(-12), the 5th.
    if (arg >= 1 && arg <= 31) Play(_today.Plus(arg - _today.DayOfMonth()));
}

bool DailyUI::OnBackKey() {
    // The first press closes only the win; the next one closes the screen.
    if (WonShown()) {
        ShowWonPanel(false);
        return true;
    }
    return PressCloseButton();
}

} // namespace Quillfen
