// The chart's value axis as a table: the fewest round steps (1, 2 or 5 times a power of ten) that
// hold the largest value within the ticks allowed, and the spacing of the category labels.
#include "ui/ChartAxis.h"

#include <gtest/gtest.h>

#include <limits>

using Quillfen::ChartAxis;

namespace {

struct AxisCase {
    double largest;
    std::int64_t maxTicks;
    std::int64_t step, top;
};

constexpr AxisCase kAxes[] = {
    {0, 5, 1, 1},          // nothing to show: one step of 1
    {-3, 5, 1, 1},
    {0.4, 5, 1, 1},
    {1, 5, 1, 1},
    {5, 5, 1, 5},
    {6, 5, 2, 6},
    {7, 5, 2, 8},
    {10, 5, 2, 10},
    {11, 5, 5, 15},
    {45, 5, 10, 50},
    {100, 5, 20, 100},
    {101, 5, 50, 150},     // 20s would take six ticks
    {190, 5, 50, 200},
    {3600, 5, 1000, 4000},
    {2147483647, 5, 500000000, 2500000000},
    {95, 1, 100, 100},
    {95, 0, 100, 100},     // no ticks asked for: one
    {1e30, 5, 200000000000000, 1000000000000000},   // past the axis's ceiling: a full bar
};

TEST(ChartAxis, TheAxisEndsAtTheFirstRoundStepThatHoldsTheLargestValue) {
    for (const AxisCase& c : kAxes) {
        const ChartAxis::Scale scale = ChartAxis::For(c.largest, c.maxTicks);
        EXPECT_EQ(scale, (ChartAxis::Scale{c.step, c.top})) << c.largest << " in " << c.maxTicks << " ticks";
        EXPECT_GE(static_cast<double>(scale.top), std::min(c.largest, 1e15)) << c.largest;
        EXPECT_LE(scale.Ticks(), std::max<std::int64_t>(c.maxTicks, 1)) << c.largest;
    }
    EXPECT_EQ(ChartAxis::For(std::numeric_limits<double>::quiet_NaN(), 5), (ChartAxis::Scale{1, 1}));
}

struct StrideCase {
    std::size_t count, maxLabels, stride;
};

constexpr StrideCase kStrides[] = {
    {0, 6, 1}, {1, 6, 1}, {6, 6, 1}, {7, 6, 2}, {12, 6, 2}, {13, 6, 3}, {30, 6, 5}, {31, 6, 6}, {30, 0, 30},
};

TEST(ChartAxis, LabelsAreSpacedSoThatNoMoreThanAskedShow) {
    for (const StrideCase& c : kStrides)
        EXPECT_EQ(ChartAxis::LabelStride(c.count, c.maxLabels), c.stride) << c.count << " in " << c.maxLabels;
}

} // namespace
