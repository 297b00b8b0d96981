// The statistics screen (统计, code 33), opened from home: levels passed, daily boards solved,
// the current and best streak, stars, hints, wrong placements, the average and best time of the
// latest wins and a bar chart of those times, the best bar marked (StatsFigures gathers them).
// Before anything was played the chart gives way to the template's "_emptyText". Button 0
// closes, as the back key does.
#pragma once

#include "engine/Label.h"
#include "screens/StatsFigures.h"
#include "ui/BarChart.h"
#include "ui/UIBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quillfen {

class StatsUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[StatsUI]";

    // "_minutesFormat" ("{0}" minutes, "{1}" seconds of two digits), "_secondsFormat", "_noTimeText",
    // "_levelLabelFormat" (a bar's label, "{0}" the level), "_chartTitleFormat" ("{0}" the wins shown), "_emptyText".
    void ReadSettings(const nlohmann::json& settings) override;
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    std::string TimeText(std::int32_t seconds) const;   // "1分05秒", "42秒"
    const StatsFigures& Figures() const { return _figures; }
    BarChart* Chart() const { return _chart; }

private:
    void Show();
    void SetText(Engine::Label* label, const std::string& text);

    StatsFigures _figures;
    Engine::Label* _levelsTMP = nullptr;
    Engine::Label* _starsTMP = nullptr;
    Engine::Label* _dailyTMP = nullptr;
    Engine::Label* _streakTMP = nullptr;
    Engine::Label* _bestStreakTMP = nullptr;
    Engine::Label* _hintsTMP = nullptr;
    Engine::Label* _wrongTMP = nullptr;
    Engine::Label* _averageTMP = nullptr;
    Engine::Label* _bestTimeTMP = nullptr;
    Engine::Label* _chartTitleTMP = nullptr;
    Engine::Label* _emptyTMP = nullptr;
    BarChart* _chart = nullptr;
    std::string _minutesFormat = "{0}分{1}秒";
    std::string _secondsFormat = "{0}秒";
    std::string _noTimeText = "—";
    std::string _levelLabelFormat = "{0}";
    std::string _chartTitleFormat = "{0}";
    std::string _emptyText;
};

} // namespace Quillfen
