// The scale of a chart's value axis and the spacing of its category labels, apart from drawing:
// the axis runs from 0 to a round top in round steps (1, 2 or 5 times a power of ten), the fewest
// that hold the largest value in at most the ticks allowed. BarChart draws with it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Quillfen {

class ChartAxis {
public:
    ChartAxis() = delete;

    struct Scale {
        std::int64_t step = 1;   // between two ticks
        std::int64_t top = 1;    // the axis's end, a whole number of steps
        friend bool operator==(const Scale&, const Scale&) = default;
        std::int64_t Ticks() const { return top / step; }   // steps above 0
    };

    // The axis for values up to `largest` (none above 0: one step of 1) with at most `maxTicks`
    // steps (at least 1).
    static Scale For(double largest, std::int64_t maxTicks);
    // Every how many categories a label fits when at most `maxLabels` (at least 1) of `count` show.
    static std::size_t LabelStride(std::size_t count, std::size_t maxLabels);
};

} // namespace Quillfen
