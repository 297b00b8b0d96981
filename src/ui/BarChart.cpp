/*
 * Reads a chart's look from template settings and builds the chart as a tree of images and labels
 * under one plot node. A setting of the wrong kind is logged and its field keeps its value, so a
 * chart still draws. SetBars fixes the axis scale first, then builds the plot afresh from the
 * fields, so settings read after it show only at the next SetBars. Positions along the plot are
 * anchors from 0 to 1, while margins, gaps around text and line thickness are plain offsets and
 * sizes.
 */
#include "ui/BarChart.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RichText.h"
#include "engine/SceneObject.h"
#include "foundation/ZLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quillfen {

namespace {

// Appended, not added: GCC 12 warns falsely on a chain of string + literal.
void Complain(std::string_view key, std::string_view why) {
    std::string line(key);
    line.append(why);
    ZLog::E(BarChart::TAG, line);
}

// A missing key passes silently. A value that is not a string becomes nullopt, so it ends in the
// same complaint as a string ParseColor refuses.
void ReadColor(const nlohmann::json& settings, const char* key, Engine::Color& out) {
    const auto it = settings.find(key);
    if (it == settings.end()) return;
    const std::optional<Engine::Color> color = it->is_string() ? Engine::RichText::ParseColor(it->get<std::string>()) : std::nullopt;
    if (color) out = *color;
    else Complain(key, " must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"; it keeps its default");
}

// The range is checked as a double before the value becomes a Number, so a negative never wraps
// round in an unsigned field. An integer field drops the fraction: 5.7 for _maxTicks gives 5.
template <class Number>
void ReadNumber(const nlohmann::json& settings, const char* key, Number& out, double least) {
    const auto it = settings.find(key);
    if (it == settings.end()) return;
    if (it->is_number() && it->get<double>() >= least && it->get<double>() <= 10000) out = it->get<Number>();
    else Complain(key, least > 0 ? " must be a number from 1 to 10000; it keeps its default" : " must be a number from 0 to 10000; it keeps its default");
}

} // namespace

void BarChart::ReadSettings(const nlohmann::json& settings) {
    ReadColor(settings, "_barColor", _barColor);
    ReadColor(settings, "_markColor", _markColor);
    ReadColor(settings, "_axisColor", _axisColor);
    ReadColor(settings, "_gridColor", _gridColor);
    ReadColor(settings, "_textColor", _textColor);
    ReadNumber(settings, "_fontSize", _fontSize, 1);
    ReadNumber(settings, "_maxTicks", _maxTicks, 1);
    ReadNumber(settings, "_maxLabels", _maxLabels, 1);
    if (const auto it = settings.find("_margins"); it != settings.end()) {
        // All four entries are checked before the first is assigned, so the margins change
        // together or not at all.
        if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](const auto& m) { return m.is_number() && m.template get<double>() >= 0; })) {
            _left = (*it)[0].get<float>();
            _bottom = (*it)[1].get<float>();
            _top = (*it)[2].get<float>();
            _right = (*it)[3].get<float>();
        } else {
            ZLog::E(TAG, "_margins must be four numbers from 0 up [left, bottom, top, right]; they keep their defaults");
        }
    }
    for (auto [key, out] : {std::pair{"_xTitle", &_xTitle}, std::pair{"_yTitle", &_yTitle}}) {
        const auto it = settings.find(key);
        if (it == settings.end()) continue;
        if (it->is_string()) *out = it->get<std::string>();
        else Complain(key, " must be a text; the axis has no title");
    }
}

// Where the two anchors differ, size is added to the span between them and offset shifts the
// result. With the default margins of 72 left and 16 right the plot gets width -88 and offset 28:
// its left edge moves in by 44 + 28 = 72, its right edge by 44 - 28 = 16.
Engine::SceneObject& BarChart::Add(Engine::SceneObject& parent, std::string name, const Place& place) {
    Engine::SceneObject* node = Engine::SceneObject::Create(std::move(name), &parent);
    Engine::RectTransform& rect = node->Rect();
    rect.anchorMin = place.min;
    rect.anchorMax = place.max;
    rect.pivot = place.pivot;
    rect.anchoredPosition = place.offset;
    rect.sizeDelta = place.size;
    return *node;
}

void BarChart::AddRect(Engine::SceneObject& parent, std::string name, const Place& place, Engine::Color color) {
    Add(parent, std::move(name), place).AddComponent<Engine::Image>()->color = color;
}

// Takes the font size and text colour at the time of the call. With wrapping off, a text wider
// than its place stays on one line.
void BarChart::AddText(Engine::SceneObject& parent, std::string name, const Place& place, std::string text,
                       Engine::HAlign align) const {
    Engine::Label* label = Add(parent, std::move(name), place).AddComponent<Engine::Label>();
    label->text = std::move(text);
    label->fontSize = _fontSize;
    label->color = _textColor;
    label->wrap = false;
    label->hAlign = align;
}

void BarChart::SetBars(std::vector<Bar> bars, std::optional<std::size_t> marked) {
    _bars = std::move(bars);
    double largest = 0;
    // NaN and infinite values count as 0, and the start at 0 keeps negatives out, so no bars or no
    // positive value gives a scale of step 1 and top 1. A largest value of 37 with 5 ticks passes
    // over steps 1, 2 and 5 (37, 19 and 8 steps needed) and takes step 10, top 40.
    for (const Bar& bar : _bars) largest = std::max(largest, std::isfinite(bar.value) ? bar.value : 0.0);
    _axis = ChartAxis::For(largest, _maxTicks);

    if (_plot) {
        // Hidden before it is destroyed, so the old plot cannot show beside the new one, whenever
        // Destroy takes effect.
        _plot->SetActive(false);
        Engine::SceneObject::Destroy(_plot);
    }
    // The plot fills the chart inside its margins; every part is placed by anchors, in fractions
    // of the plot, so the chart takes any size its template gives it.
    _plot = &Add(Object(), std::string(PlotName),
                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {(_left - _right) / 2, (_bottom - _top) / 2}, {-(_left + _right), -(_bottom + _top)}});
    const float line = _fontSize * 1.5f;

    const std::int64_t ticks = _axis.Ticks();
    // Runs through both ends, so step 10 and top 40 give five labels, 0 to 40, at heights 0, 0.25,
    // 0.5, 0.75 and 1. The grid line at 0 is left out because AxisX lies there. The scale has at
    // least one step, so the division holds.
    for (std::int64_t t = 0; t <= ticks; ++t) {
        const float y = static_cast<float>(t) / static_cast<float>(ticks);
        if (t > 0) AddRect(*_plot, "Grid" + std::to_string(t), {{0, y}, {1, y}, {0.5f, 0.5f}, {0, 0}, {0, 2}}, _gridColor);
        AddText(*_plot, "Tick" + std::to_string(t), {{0, y}, {0, y}, {1, 0.5f}, {-8, 0}, {_left - 10, line}},
                std::to_string(t * _axis.step), Engine::HAlign::Right);
    }

    const std::size_t count = _bars.size();
    const std::size_t stride = ChartAxis::LabelStride(count, _maxLabels);
    const auto top = static_cast<double>(_axis.top);
    for (std::size_t i = 0; i < count; ++i) {
        const float left = static_cast<float>(i) / static_cast<float>(count);
        const float right = static_cast<float>(i + 1) / static_cast<float>(count);
        // The gap is taken off both sides, leaving the bar 64% of its slot. With four bars, bar 1
        // has the slot 0.25 to 0.5 and a gap of 0.045, so it runs from 0.295 to 0.455.
        const float gap = (right - left) * 0.18f;
        // The clamp draws a negative as 0 and keeps a value above the axis's ceiling a full bar
        // instead of letting it leave the plot.
        const double value = std::isfinite(_bars[i].value) ? std::clamp(_bars[i].value, 0.0, top) : 0.0;
        const auto height = static_cast<float>(value / top);
        AddRect(*_plot, "Bar" + std::to_string(i), {{left + gap, 0}, {right - gap, height}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                marked && *marked == i ? _markColor : _barColor);
        // The latest bar always has its label, then every stride-th one counted back from it.
        const float middle = (left + right) / 2;
        // Ten bars with at most 6 labels give a stride of 2, which labels bars 9, 7, 5, 3 and 1.
        // As i stays below count, the unsigned subtraction cannot wrap.
        if ((count - 1 - i) % stride == 0)
            AddText(*_plot, "Label" + std::to_string(i), {{middle, 0}, {middle, 0}, {0.5f, 1}, {0, -6}, {_fontSize * 3.2f, line}},
                    _bars[i].label, Engine::HAlign::Center);
    }

    AddRect(*_plot, "AxisY", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {3, 0}}, _axisColor);
    AddRect(*_plot, "AxisX", {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 3}}, _axisColor);
    // The titles sit outside the plot: the x title below the labels, the y title above its axis
    // clear of the top tick's label.
    if (!_xTitle.empty())
        AddText(*_plot, "TitleX", {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -line - 10}, {240, line}}, _xTitle, Engine::HAlign::Center);
    // The top tick's label is centred on the plot's upper edge and reaches line / 2 above it; the
    // title starts 4 higher.
    if (!_yTitle.empty())
        AddText(*_plot, "TitleY", {{0, 1}, {0, 1}, {0.5f, 0}, {0, line / 2 + 4}, {_left * 2, line}}, _yTitle,
                Engine::HAlign::Center);
}

} // namespace Quillfen
