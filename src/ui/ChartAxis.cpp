#include "ui/ChartAxis.h"

#include <algorithm>
#include <cmath>

namespace Quillfen {

ChartAxis::Scale ChartAxis::For(double largest, std::int64_t maxTicks) {
    maxTicks = std::max<std::int64_t>(maxTicks, 1);
    // Past what an axis of whole numbers can hold, the largest value draws as a full bar.
    constexpr double Ceiling = 1e15;
    if (!(largest > 0)) return {1, 1};
    largest = std::min(largest, Ceiling);
    // Ends by 10^15 at the latest, where one step holds the ceiling.
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t mantissa : {1, 2, 5}) {
            const std::int64_t step = mantissa * power;
            const auto steps = static_cast<std::int64_t>(std::ceil(largest / static_cast<double>(step)));
            if (steps <= maxTicks) return {step, std::max<std::int64_t>(steps, 1) * step};
        }
    }
}

std::size_t ChartAxis::LabelStride(std::size_t count, std::size_t maxLabels) {
    maxLabels = std::max<std::size_t>(maxLabels, 1);
    return std::max<std::size_t>(1, (count + maxLabels - 1) / maxLabels);
}

} // namespace Quillfen
