/*
 * Checks the engine's date arithmetic and its random draws against fixed expectations. Each date
 * case runs through both conversions, so an error in one direction cannot hide behind a matching
 * error in the other. The random test reseeds the shared generator and replays its draws, which
 * works only while nothing else draws in between.
 */
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "support/QuillfenTest.h"

#include <vector>

using namespace Quillfen::Engine;

namespace {

struct DateCase {
    LocalDateTime date;
    // Counted at 10,000,000 a second: 1970-01-01 lies 719,162 days after 0001-01-01, which gives
    // 621355968000000000.
    Ticks ticks;
};

// GoogleTest finds this by argument type and prints the date when a case fails, instead of raw
// bytes.
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.date.year << '-' << c.date.month << '-' << c.date.day << ' ' << c.date.hour << ':' << c.date.minute << ':'
        << c.date.second;
}

class TicksTest : public ::testing::TestWithParam<DateCase> {};

} // namespace

TEST_P(TicksTest, DatesAndTicksConvertBothWays) {
    const DateCase& c = GetParam();
    EXPECT_EQ(TicksFromDateTime(c.date), c.ticks);
    LocalDateTime back = DateTimeFromTicks(c.ticks);
    EXPECT_EQ(back.year, c.date.year);
    EXPECT_EQ(back.month, c.date.month);
    EXPECT_EQ(back.day, c.date.day);
    EXPECT_EQ(back.hour, c.date.hour);
    EXPECT_EQ(back.minute, c.date.minute);
    EXPECT_EQ(back.second, c.date.second);
}

// Reference values: the tick counts of these local times since 0001-01-01.
INSTANTIATE_TEST_SUITE_P(KnownDates, TicksTest,
                         ::testing::Values(DateCase{{1, 1, 1, 0, 0, 0}, 0},
                                           DateCase{{1970, 1, 1, 0, 0, 0}, 621355968000000000},
                                           DateCase{{2000, 2, 29, 12, 30, 15}, 630874242150000000},
                                           DateCase{{2026, 12, 23, 23, 59, 59}, 639336671990000000}));

TEST(Ticks, StartOfDayIsLocalMidnight) {
    const Ticks evening = TicksFromDateTime({2026, 12, 23, 23, 59, 59});
    EXPECT_EQ(StartOfDay(evening), TicksFromDateTime({2026, 12, 23, 0, 0, 0}));
    // One second after 23:59:59 is exactly midnight, which already belongs to the 24th.
    EXPECT_EQ(StartOfDay(evening + TicksPerSecond), TicksFromDateTime({2026, 12, 24, 0, 0, 0}));
}

TEST(Random, TheSameSeedGivesTheSameDrawsAndRangesStayInBounds) {
    Random::Install(nullptr);
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(3, 9));
    Random::Seed(7);
    for (int i = 0; i < 100; ++i) {
        const int v = Random::Range(3, 9);
        EXPECT_EQ(v, first[i]);
        EXPECT_GE(v, 3);
        // The upper bound is exclusive, so the draws run from 3 to 8, whereas Value may return 1
        // itself.
        EXPECT_LT(v, 9);
    }
    for (int i = 0; i < 100; ++i) {
        const float f = Random::Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
