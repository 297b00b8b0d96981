/*
 * Turns one snapshot of play figures into the labels and the bar chart of a screen. Waking looks
 * the nodes up by name; each open then gathers fresh figures into _figures and Show writes them
 * out, so waking has to come before opening for anything to be drawn. A label or chart the lookup
 * did not find stays null and is passed over. The snapshot is taken only on opening, so an open
 * screen does not follow later changes of the records.
 */
#include "screens/StatsUI.h"

#include "foundation/TextFormat.h"

#include <algorithm>

namespace Quillfen {

void StatsUI::ReadSettings(const nlohmann::json& settings) {
    ReadText(settings, "_minutesFormat", _minutesFormat);
    ReadText(settings, "_secondsFormat", _secondsFormat);
    ReadText(settings, "_noTimeText", _noTimeText);
    ReadText(settings, "_levelLabelFormat", _levelLabelFormat);
    ReadText(settings, "_chartTitleFormat", _chartTitleFormat);
    ReadText(settings, "_emptyText", _emptyText);
}

void StatsUI::OnUIAwake() {
    _levelsTMP = FindNodeComponent<Engine::Label>("_levelsTMP");
    _starsTMP = FindNodeComponent<Engine::Label>("_starsTMP");
    _dailyTMP = FindNodeComponent<Engine::Label>("_dailyTMP");
    _streakTMP = FindNodeComponent<Engine::Label>("_streakTMP");
    _bestStreakTMP = FindNodeComponent<Engine::Label>("_bestStreakTMP");
    _hintsTMP = FindNodeComponent<Engine::Label>("_hintsTMP");
    _wrongTMP = FindNodeComponent<Engine::Label>("_wrongTMP");
    _averageTMP = FindNodeComponent<Engine::Label>("_averageTMP");
    _bestTimeTMP = FindNodeComponent<Engine::Label>("_bestTimeTMP");
    _chartTitleTMP = FindNodeComponent<Engine::Label>("_chartTitleTMP");
    _emptyTMP = FindNodeComponent<Engine::Label>("_emptyTMP");
    _chart = FindNodeComponent<BarChart>("_chart");
}

void StatsUI::OnUIOpen() {
    UIBase::OnUIOpen();
    _figures = StatsFigures::Gather();
    Show();
}

void StatsUI::SetText(Engine::Label* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Negative times count as 0. Below a minute the seconds stand alone and unpadded; from 60 on they
// are padded to two digits, so 59 gives "59" and 65 gives "1" and "05". There is no step for
// hours: 3600 gives "60" and "00".
std::string StatsUI::TimeText(std::int32_t seconds) const {
    seconds = std::max(seconds, 0);
    if (seconds < 60) return TextFormat::Format(_secondsFormat, {std::to_string(seconds)});
    const std::int32_t rest = seconds % 60;
    std::string two = rest < 10 ? "0" : "";
    two.append(std::to_string(rest));
    return TextFormat::Format(_minutesFormat, {std::to_string(seconds / 60), two});
}

void StatsUI::Show() {
    const StatsFigures& f = _figures;
    SetText(_levelsTMP, std::to_string(f.levelsPassed));
    SetText(_starsTMP, std::to_string(f.stars));
    SetText(_dailyTMP, std::to_string(f.dailySolved));
    SetText(_streakTMP, std::to_string(f.currentStreak));
    SetText(_bestStreakTMP, std::to_string(f.bestStreak));
    SetText(_hintsTMP, std::to_string(f.hints));
    SetText(_wrongTMP, std::to_string(f.wrongPlacements));
    SetText(_averageTMP, f.times ? TimeText(f.times->average) : _noTimeText);
    SetText(_bestTimeTMP, f.times ? TimeText(f.times->best) : _noTimeText);

    const bool none = f.recent.empty();
    if (_emptyTMP) {
        _emptyTMP->SetText(_emptyText);
        _emptyTMP->Object().SetActive(none);
    }
    SetText(_chartTitleTMP, TextFormat::Format(_chartTitleFormat, {std::to_string(f.recent.size())}));
    if (_chartTitleTMP) _chartTitleTMP->Object().SetActive(!none);
    // The texts are all set by now, so a screen without its chart still shows them.
    if (!_chart) return;
    _chart->Object().SetActive(!none);
    std::vector<BarChart::Bar> bars;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < f.recent.size(); ++i) {
        const StatsWindow::Play& play = f.recent[i];
        bars.push_back({TextFormat::Format(_levelLabelFormat, {std::to_string(play.level)}), static_cast<double>(play.seconds)});
        // Strictly less keeps the earliest of equal times: for 50, 42, 42 the mark falls on index
        // 1. Each win adds one bar in the same order, so the index fits both lists.
        if (!best || play.seconds < f.recent[*best].seconds) best = i;
    }
    _chart->SetBars(std::move(bars), best);
}

void StatsUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == CloseArg) DestroySelf();
}

bool StatsUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
