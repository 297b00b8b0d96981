/*
 * Pins down how DailyDate reads text, turns clock ticks into a day, follows the calendar and picks
 * a board row for a date. Results are compared mostly through Text(), so the padded form is
 * checked along with the date itself. Clock values are built by At from plain date parts, which
 * lets a case sit exactly on a midnight.
 */
#include "game/DailyDate.h"

#include <gtest/gtest.h>

using namespace Quillfen;

namespace {

Engine::Ticks At(int y, int m, int d, int h, int min, int s) { return Engine::TicksFromDateTime({y, m, d, h, min, s}); }

} // namespace

TEST(DailyDate, ATextNamesADateOnlyInTheDashedFormAndComesBackPadded) {
    struct Case {
        const char* text;
        const char* date;   // null: no date
    };
    const Case cases[] = {
        {"2027-01-03", "2027-01-03"}, {"2027-1-3", "2027-01-03"},  {"0001-01-01", "0001-01-01"},
        {"9999-12-31", "9999-12-31"}, {"2028-02-29", "2028-02-29"}, {"2000-02-29", "2000-02-29"},
        {"2027-02-29", nullptr},      {"1900-02-29", nullptr},      {"2027-13-01", nullptr},
        {"2027-00-10", nullptr},      {"2027-04-31", nullptr},      {"0000-01-01", nullptr},
        {"10000-01-01", nullptr},     {"2027-01-003", nullptr},     {" 2027-01-03", nullptr},
        {"2027-01-03 ", nullptr},     {"+2027-01-03", nullptr},     {"2027/01/03", nullptr},
        {"2027-01", nullptr},         {"", nullptr},                {"2027-01-03T00", nullptr},
    };
    // A null date in the table means that Parse must return an empty optional. The loop goes on to
    // the next case there, because reading Text() from an empty optional would be undefined.
    for (const Case& c : cases) {
        const std::optional<DailyDate> date = DailyDate::Parse(c.text);
        if (!c.date) {
            EXPECT_FALSE(date) << c.text;
            continue;
        }
        ASSERT_TRUE(date) << c.text;
        EXPECT_EQ(date->Text(), c.date) << c.text;
    }
}

TEST(DailyDate, TheDateOfAClockIsItsLocalDayFromMidnightToTheLastSecond) {
    EXPECT_EQ(DailyDate::Of(At(2027, 1, 3, 0, 0, 0)).Text(), "2027-01-03");
    EXPECT_EQ(DailyDate::Of(At(2027, 1, 3, 23, 59, 59)).Text(), "2027-01-03");
    // One second past 23:59:59 is the next midnight, so the day changes exactly there.
    EXPECT_EQ(DailyDate::Of(At(2027, 1, 3, 23, 59, 59) + Engine::TicksPerSecond).Text(), "2027-01-04");
    EXPECT_EQ(DailyDate::Of(At(2027, 12, 31, 12, 0, 0)).Plus(1).Text(), "2028-01-01");
    EXPECT_EQ(DailyDate::Of(At(2028, 2, 28, 12, 0, 0)).Plus(1).Text(), "2028-02-29");
    // Ticks at the top of the range, and below zero, still give a date: the last and the first one
    // that Parse accepts.
    EXPECT_EQ(DailyDate::Of(Engine::MaxTicks).Text(), "9999-12-31");
    EXPECT_EQ(DailyDate::Of(-5).Text(), "0001-01-01");
}

TEST(DailyDate, WeekdaysAndMonthLengthsFollowTheCalendar) {
    EXPECT_EQ(DailyDate::FromYmd(2027, 1, 1).Weekday(), 4);   // a Friday
    EXPECT_EQ(DailyDate::FromYmd(2027, 1, 4).Weekday(), 0);   // a Monday
    EXPECT_EQ(DailyDate::FromYmd(2028, 2, 29).Weekday(), 1);
    EXPECT_EQ(DailyDate::DaysInMonth(2027, 2), 28);
    EXPECT_EQ(DailyDate::DaysInMonth(2028, 2), 29);
    EXPECT_EQ(DailyDate::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DailyDate::DaysInMonth(2027, 12), 31);
    EXPECT_EQ(DailyDate::DaysInMonth(2027, 13), 0);
}

// The board of a date is its days since the first date modulo the rows; before that, the first.
TEST(DailyDate, TheBoardOfADateCountsTheDaysSinceTheFirstAndWraps) {
    struct Case {
        const char* date;
        std::int64_t rows;
        std::int64_t index;
    };
    // 2027 has 365 days and 2028 has 366, so 2028-12-31 is day 730, the last of 731 rows, and
    // 2029-01-01 wraps to 0. With 3 rows, 2027-01-05 is day 4 and 4 % 3 gives 1. Zero rows must
    // give 0, not a division by zero.
    const Case cases[] = {
        {"2027-01-01", 731, 0},   {"2027-01-02", 731, 1},   {"2027-12-31", 731, 364}, {"2028-12-31", 731, 730},
        {"2029-01-01", 731, 0},   {"2029-01-02", 731, 1},   {"2026-12-31", 731, 0},   {"0001-01-01", 731, 0},
        {"2027-01-05", 3, 1},     {"2027-01-05", 1, 0},     {"2027-01-05", 0, 0},     {"9999-12-31", 731, 2912077 % 731},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyDate::Parse(c.date)->BoardIndex(c.rows), c.index) << c.date << " of " << c.rows;
    EXPECT_EQ(DailyDate::First().Text(), DailyDate::FirstDateText);
}
