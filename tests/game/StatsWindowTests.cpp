// The rules of the play statistics as tables: a win counted (its hints and wrong placements, its
// time rounded), the window of the latest wins kept and their average and best, and the tidying
// of a record read from outside.
#include "game/StatsWindow.h"

#include "support/QuillfenTest.h"

#include <gtest/gtest.h>

#include <limits>
#include <algorithm>
#include <numeric>

using namespace Quillfen;
using Play = StatsWindow::Play;

namespace {

// A record of wins numbered first..last, win w on level 100 + w taking seconds(w).
template <class Seconds>
StatsStoData Wins(int first, int last, Seconds seconds) {
    StatsStoData record;
    record.BoardsWon = last;
    for (int w = first; w <= last; ++w) {
        record.RecentSeconds[std::to_string(w)] = seconds(w);
        record.RecentLevels[std::to_string(w)] = 100 + w;
    }
    return record;
}

struct WindowCase {
    const char* name;
    int wins;                 // counted one after another from an empty record
    std::size_t kept;         // plays in the window
    int firstKept;            // the oldest win still in it
    std::int32_t average, best;
};

// Win w takes w seconds: the window of the last 30 of n wins averages (n - 29 + n) / 2.
constexpr WindowCase kWindows[] = {
    {"OneWin", 1, 1, 1, 1, 1},
    {"TwentyNine", 29, 29, 1, 15, 1},
    {"Thirty", 30, 30, 1, 16, 1},            // 15.5 rounds up
    {"ThirtyOne", 31, 30, 2, 17, 2},         // the first win leaves the window
    {"Forty", 40, 30, 11, 26, 11},           // not the average of all forty (20.5)
    {"OneHundredAndOne", 101, 30, 72, 87, 72},
};

TEST(StatsWindow, TheWindowHoldsTheLastThirtyWinsAndTheirAverageAndBest) {
    static_assert(StatsWindow::Size == 30);
    for (const WindowCase& c : kWindows) {
        StatsStoData record;
        for (int w = 1; w <= c.wins; ++w) StatsWindow::CountWin(record, 100 + w, w, 0, 0);
        const std::vector<Play> plays = StatsWindow::Recent(record);
        ASSERT_EQ(plays.size(), c.kept) << c.name;
        EXPECT_EQ(plays.front(), (Play{c.firstKept, 100 + c.firstKept, c.firstKept})) << c.name;
        EXPECT_EQ(plays.back(), (Play{c.wins, 100 + c.wins, c.wins})) << c.name << ": the latest last";
        EXPECT_EQ(record.RecentSeconds.size(), c.kept) << c.name << ": the record keeps no more than the window";
        EXPECT_EQ(record.RecentLevels.size(), c.kept) << c.name;
        EXPECT_EQ(record.BoardsWon, c.wins) << c.name;
        EXPECT_EQ(StatsWindow::TimesOf(plays), (StatsWindow::Times{c.kept, c.average, c.best})) << c.name;
    }
    EXPECT_EQ(StatsWindow::TimesOf({}), std::nullopt);
}

struct CountCase {
    const char* name;
    std::int32_t wrong, hints;
    double seconds;
    std::int64_t wrongAfter, hintsAfter;
    std::int32_t secondsKept;
};

// From 5 wrong placements and 2 hints counted before.
constexpr CountCase kCounts[] = {
    {"Clean", 0, 0, 42.4, 5, 2, 42},
    {"OneHint", 0, 1, 42.5, 5, 3, 43},
    {"WrongAndHints", 3, 2, 0.2, 8, 4, 0},
    {"NegativeCountsAndTime", -1, -4, -7, 5, 2, 0},
    {"NotANumber", 1, 1, std::numeric_limits<double>::quiet_NaN(), 6, 3, 0},
    {"PastAnInteger", 0, 0, 1e12, 5, 2, std::numeric_limits<std::int32_t>::max()},
};

TEST(StatsWindow, AWinAddsItsWrongPlacementsAndHintsAndKeepsItsTimeInWholeSeconds) {
    for (const CountCase& c : kCounts) {
        StatsStoData record;
        record.WrongPlacements = 5;
        record.HintsUsed = 2;
        record.BoardsWon = 7;
        StatsWindow::CountWin(record, 12, c.seconds, c.wrong, c.hints);
        EXPECT_EQ(record.WrongPlacements, c.wrongAfter) << c.name;
        EXPECT_EQ(record.HintsUsed, c.hintsAfter) << c.name;
        EXPECT_EQ(record.BoardsWon, 8) << c.name;
        EXPECT_EQ(StatsWindow::Recent(record), (std::vector<Play>{{8, 12, c.secondsKept}})) << c.name;
    }
}

TEST(StatsWindow, ADailyBoardAddsItsCountsAndNoWin) {
    StatsStoData record = Wins(1, 3, [](int w) { return w; });
    StatsWindow::CountPlacements(record, 2, 1);
    EXPECT_EQ(record.WrongPlacements, 2);
    EXPECT_EQ(record.HintsUsed, 1);
    EXPECT_EQ(record.BoardsWon, 3);
    EXPECT_EQ(StatsWindow::Recent(record).size(), 3u);
}

TEST(StatsWindow, CountsAtTheirLargestStayThereInsteadOfWrapping) {
    StatsStoData record;
    record.WrongPlacements = std::numeric_limits<std::int64_t>::max() - 1;
    record.HintsUsed = std::numeric_limits<std::int64_t>::max();
    record.BoardsWon = std::numeric_limits<std::int32_t>::max();
    StatsWindow::CountWin(record, 3, 10, 5, 1);
    EXPECT_EQ(record.WrongPlacements, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(record.HintsUsed, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(record.BoardsWon, std::numeric_limits<std::int32_t>::max());
}

TEST(StatsWindow, WinNumbersOrderByValueNotAsText) {
    // "9" sorts after "10" as text: the window must still drop win 9 first and keep 10 to 39.
    StatsStoData record = Wins(9, 38, [](int w) { return w; });
    StatsWindow::CountWin(record, 139, 39, 0, 0);
    const std::vector<Play> plays = StatsWindow::Recent(record);
    ASSERT_EQ(plays.size(), 30u);
    EXPECT_EQ(plays.front().win, 10);
    EXPECT_EQ(plays[1].win, 11);
    EXPECT_EQ(plays.back().win, 39);
    EXPECT_FALSE(record.RecentSeconds.contains("9"));
}

class StatsTidy : public Test::QuillfenTest {};

TEST_F(StatsTidy, WhatTheWindowCannotUseIsLeftOutWithAWarningAndTheCountFollowsTheTimes) {
    StatsStoData record = Wins(1, 35, [](int w) { return w; });
    record.BoardsWon = 20;                        // below the wins kept
    record.RecentSeconds["036"] = 5;              // no win number as the game writes it
    record.RecentSeconds["x"] = 5;
    record.RecentSeconds["40"] = 5;               // a time without its level
    record.RecentLevels["41"] = 9;                // a level without its time
    EXPECT_TRUE(StatsWindow::Tidy(record, "T", "LoadData"));
    EXPECT_EQ(record.BoardsWon, 35);
    EXPECT_EQ(record.RecentSeconds.size(), 30u);
    EXPECT_EQ(record.RecentLevels.size(), 30u);
    EXPECT_EQ(StatsWindow::Recent(record).front().win, 6) << "the oldest five leave the window";
    for (const char* key : {"\"036\"", "\"x\"", "\"40\"", "\"41\"", "\"5\""})
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, key)) << key << "\n" << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "BoardsWon 20")) << log.Dump();
    EXPECT_FALSE(StatsWindow::Tidy(record, "T", "LoadData")) << "a tidy record stays as it is";
}

TEST_F(StatsTidy, ThousandsOfEntriesLeftOutTakeOneLineAMap) {
    StatsStoData record = Wins(1, 5000, [](int w) { return w % 200; });
    for (int w = 1; w <= 3000; ++w) record.RecentSeconds["t" + std::to_string(w)] = 1;
    EXPECT_TRUE(StatsWindow::Tidy(record, "T", "LoadData"));
    EXPECT_EQ(StatsWindow::Recent(record).front().win, 4971);
    const std::string lines = log.Dump();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2) << lines;
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "and 7960 more")) << lines;
}

} // namespace
