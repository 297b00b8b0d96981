/*
 * Checks the conversion between dates and ticks, the clocks that count in ticks, and the seeded
 * random source. Ticks run from 0 at the start of year 1 to MaxTicks, and sums and clock readings
 * that would leave that range stop at its nearer end. Tables of cases feed the conversion and
 * addition tests, while the others step through a clock or a generator directly. Clock and Random
 * are reached through static calls, so a test that relies on one first installs the source it
 * needs.
 */
#include "engine/FakeClock.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "support/QuillfenTest.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Quillfen::Engine;

namespace {

struct DateCase {
    LocalDateTime date;
    Ticks ticks;
};

// googletest finds this by argument-dependent lookup and prints the date of a failing case instead
// of its raw bytes, so it must stay in the namespace of DateCase.
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.date.year << '-' << c.date.month << '-' << c.date.day << ' ' << c.date.hour << ':' << c.date.minute << ':'
        << c.date.second;
}

class TicksTest : public ::testing::TestWithParam<DateCase> {};

} // namespace

// Each date is converted to ticks and back, to the whole second. The last row is the first tick of
// the final second, TicksPerSecond - 1 before MaxTicks.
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
                                           DateCase{{2026, 12, 23, 23, 59, 59}, 639336671990000000},
                                           DateCase{{9999, 12, 31, 23, 59, 59}, MaxTicks - (TicksPerSecond - 1)}));

TEST(Ticks, TheLastTickIsTheLastOfTheYear9999) {
    // The conversion itself is not clamped: it accepts year 10000 and gives the first tick past
    // the range.
    EXPECT_EQ(MaxTicks + 1, TicksFromDateTime({10000, 1, 1, 0, 0, 0}));
    const LocalDateTime last = DateTimeFromTicks(MaxTicks);
    EXPECT_EQ(last.year, 9999);
    EXPECT_EQ(last.second, 59);
}

namespace {
struct AddCase {
    const char* name;
    Ticks from, delta, want;
};
class AddTicksTest : public ::testing::TestWithParam<AddCase> {};
} // namespace

// A limit has to be applied without first forming the sum, because 1 plus the largest Ticks would
// overflow a signed integer. MaxTicks - 5 plus 6 ends at MaxTicks, and 5 minus 6 ends at 0. A
// start already past the end is pulled back even when delta is 0.
TEST_P(AddTicksTest, StaysWithinTheCalendarWithoutOverflow) {
    const AddCase& c = GetParam();
    EXPECT_EQ(AddTicksClamped(c.from, c.delta), c.want);
    FakeClock clock(c.from);
    clock.AdvanceTicks(c.delta);
    EXPECT_EQ(clock.NowTicks(), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, AddTicksTest,
    ::testing::Values(AddCase{"Within", 100, 50, 150}, AddCase{"ToTheLastTick", MaxTicks - 5, 5, MaxTicks},
                      AddCase{"PastTheLastTick", MaxTicks - 5, 6, MaxTicks},
                      AddCase{"TheLargestDelta", 1, std::numeric_limits<Ticks>::max(), MaxTicks},
                      AddCase{"BeforeYearOne", 5, -6, 0}, AddCase{"TheSmallestDelta", MaxTicks, std::numeric_limits<Ticks>::min(), 0},
                      AddCase{"FromPastTheEnd", std::numeric_limits<Ticks>::max(), 0, MaxTicks}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FakeClock, FramesStopAtTheLastTickAndSetTicksIsBounded) {
    FakeClock clock(TicksFromDateTime({9999, 12, 31, 23, 59, 45}));
    // These 2400 frames make 40 seconds, but the clock starts 15 seconds before the end of the
    // calendar, so it arrives after about 900 frames and must stay there.
    for (int i = 0; i < 40 * 60; ++i) clock.AdvanceSeconds(1.0 / 60);
    EXPECT_EQ(clock.NowTicks(), MaxTicks);
    // This many seconds fits no 64-bit tick count, and converting such a double to an integer is
    // undefined, so the bound has to come before the conversion.
    clock.AdvanceSeconds(1e300);
    EXPECT_EQ(clock.NowTicks(), MaxTicks);
    clock.AdvanceSeconds(-1e300);
    EXPECT_EQ(clock.NowTicks(), 0);
    clock.SetTicks(MaxTicks + 1);
    EXPECT_EQ(clock.NowTicks(), MaxTicks);
    clock.SetTicks(-1);
    EXPECT_EQ(clock.NowTicks(), 0);
}

namespace {
// Hands out its raw value unchecked, which leaves the clamping to Clock::Now.
struct FixedClock final : WallClock {
    Ticks at;
    explicit FixedClock(Ticks t) : at(t) {}
    Ticks NowTicks() const override { return at; }
};
} // namespace

TEST(Clock, NowNeverReadsPastTheLastTickWhateverClockIsInstalled) {
    for (const Ticks raw : {std::numeric_limits<Ticks>::max(), MaxTicks + 1, Ticks{-1}}) {
        Clock::Install(std::make_shared<FixedClock>(raw));
        EXPECT_EQ(Clock::Now(), raw < 0 ? 0 : MaxTicks) << raw;
    }
    // Without this the last FixedClock would stay installed and Now would go on reading 0 from its
    // raw -1.
    Clock::Install(nullptr);
    const Ticks system = Clock::Now();   // the real clock path reads a date today
    EXPECT_GT(system, TicksFromDateTime({2020, 1, 1, 0, 0, 0}));
    EXPECT_LE(system, MaxTicks);
}

TEST(Ticks, StartOfDayIsLocalMidnight) {
    const Ticks evening = TicksFromDateTime({2026, 12, 23, 23, 59, 59});
    EXPECT_EQ(StartOfDay(evening), TicksFromDateTime({2026, 12, 23, 0, 0, 0}));
    // One second after 23:59:59 is exactly midnight, which already belongs to the new day and is
    // its own start.
    EXPECT_EQ(StartOfDay(evening + TicksPerSecond), TicksFromDateTime({2026, 12, 24, 0, 0, 0}));
}

TEST(Random, TheSameSeedGivesTheSameDrawsAndRangesStayInBounds) {
    Random::Install(nullptr);
    Random::Seed(7);
    std::vector<int> first;
    // The upper bound is exclusive, so the draws are 3 to 8. Value below may reach its upper bound
    // of 1.
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(3, 9));
    Random::Seed(7);
    for (int i = 0; i < 100; ++i) {
        const int v = Random::Range(3, 9);
        EXPECT_EQ(v, first[i]);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 9);
    }
    for (int i = 0; i < 100; ++i) {
        const float f = Random::Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
