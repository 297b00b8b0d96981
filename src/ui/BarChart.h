// A bar chart drawn from plain rectangles and labels in its object's rectangle: a value axis from
// 0 (ChartAxis) with grid lines and tick labels on the left, one bar a category left to right with
// its label below (as many as fit), the axes' titles from the template ("_xTitle" under the
// labels, "_yTitle" above the value axis), and one bar marked in "_markColor". It knows nothing of
// what it shows; SetBars rebuilds its parts below a child "Plot" it owns. Main thread only.
#pragma once

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "ui/ChartAxis.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Engine {
class SceneObject;
}

namespace Quillfen {

class BarChart : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[BarChart]";
    static constexpr std::string_view PlotName = "Plot";

    struct Bar {
        std::string label;   // under the bar, where one fits
        double value = 0;    // from 0 up; a negative draws as 0
    };

    // Colours "#RRGGBB[AA]" ("_barColor", "_markColor", "_axisColor", "_gridColor", "_textColor"),
    // "_fontSize", "_maxTicks", "_maxLabels", "_margins" [left, bottom, top, right] and the titles.
    void ReadSettings(const nlohmann::json& settings);

    // Draws these bars, the one at `marked` (if any) in the mark colour; no bars draws the axes alone.
    void SetBars(std::vector<Bar> bars, std::optional<std::size_t> marked = std::nullopt);
    const std::vector<Bar>& Bars() const { return _bars; }
    ChartAxis::Scale Axis() const { return _axis; }

private:
    struct Place {   // a part's rectangle in the plot, as a RectTransform takes it
        Engine::Vec2 min, max, pivot, offset, size;
    };
    static Engine::SceneObject& Add(Engine::SceneObject& parent, std::string name, const Place& place);
    static void AddRect(Engine::SceneObject& parent, std::string name, const Place& place, Engine::Color color);
    void AddText(Engine::SceneObject& parent, std::string name, const Place& place, std::string text, Engine::HAlign align) const;

    std::vector<Bar> _bars;
    ChartAxis::Scale _axis;
    Engine::SceneObject* _plot = nullptr;

    Engine::Color _barColor{0.85f, 0.55f, 0.2f, 1};
    Engine::Color _markColor{0.8f, 0.25f, 0.15f, 1};
    Engine::Color _axisColor{0.45f, 0.3f, 0.2f, 1};
    Engine::Color _gridColor{0.45f, 0.3f, 0.2f, 0.25f};
    Engine::Color _textColor{0.45f, 0.3f, 0.2f, 1};
    float _fontSize = 20;
    std::int64_t _maxTicks = 5;
    std::size_t _maxLabels = 6;
    float _left = 72, _bottom = 64, _top = 44, _right = 16;
    std::string _xTitle, _yTitle;
};

} // namespace Quillfen
