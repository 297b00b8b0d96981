// Power over real time through the real binary: a level paid at the result screen, a countdown
// that runs on the wall clock of --now and `clock`, the periods credited for the time the game
// was closed and the due time kept across a restart, seen in the "Power" file across runs on one
// data folder; a clock set back, and one at the last day of the calendar.
#include "engine/WallClock.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;
using Quillfen::Engine::MaxTicks;
using Quillfen::Engine::Ticks;
using Quillfen::Engine::TicksFromDateTime;
using Quillfen::Engine::TicksPerSecond;

namespace {

// A new player has 10, one period is 60 s and brings 1, up to 30; a level costs 3.
const std::string kGlobalTable = R"([
{"Id":1,"Key":"power_default_num","Describe":"","Value":"10"},
{"Id":2,"Key":"power_recovery_time","Describe":"","Value":"60"},
{"Id":3,"Key":"power_recovery_num","Describe":"","Value":"1"},
{"Id":4,"Key":"power_recovery_limit","Describe":"","Value":"30"},
{"Id":5,"Key":"power_consume_num_stage","Describe":"","Value":"3"},
{"Id":6,"Key":"power_video_num","Describe":"","Value":"15"},
{"Id":7,"Key":"game_alter_wrong_anwser_num","Describe":"","Value":"5"}
])";

// The same with 3 a period and a new player below the limit, as the shipped table gives 3.
const std::string kThreeAPeriodTable = R"([
{"Id":1,"Key":"power_default_num","Describe":"","Value":"12"},
{"Id":2,"Key":"power_recovery_time","Describe":"","Value":"60"},
{"Id":3,"Key":"power_recovery_num","Describe":"","Value":"3"},
{"Id":4,"Key":"power_recovery_limit","Describe":"","Value":"30"},
{"Id":5,"Key":"power_consume_num_stage","Describe":"","Value":"3"},
{"Id":6,"Key":"power_video_num","Describe":"","Value":"15"},
{"Id":7,"Key":"game_alter_wrong_anwser_num","Describe":"","Value":"5"},
{"Id":8,"Key":"game_hint_power_num","Describe":"","Value":"3"}
])";

struct PowerRecord {
    int num = -1;
    Ticks last = 0;
};

PowerRecord ReadPower(const TempDir& data) {
    const auto j = nlohmann::json::parse(ReadFile(data.Path() / "Save" / "user1" / "Power"));
    return {j.at("Num").get<int>(), j.at("LastRecoveryTicks").get<Ticks>()};
}

// Taps every blank of level 1 with its own candidate, read from the shipped question table.
std::string WinLevelOne() {
    const auto questions = nlohmann::json::parse(
        ReadFile(fs::path(QUILLFEN_SOURCE_RESOURCES) / "TableDatas" / "TableQuestionMain.json"));
    std::string taps;
    for (int cell : questions.at(0).at("Answer"))
        taps += "tap-cell " + std::to_string(cell) + "\ntap-candidate " + std::to_string(cell) + "\n";
    return taps;
}

ProcessResult RunAt(const TempDir& data, const TempDir& resources, const std::string& now, const std::string& script) {
    ProcessResult run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--resources", resources.Str(), "--now",
                                     now, "--script", "-"},
                                    script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run;
}

// The --now text of a moment, its fraction of a second dropped.
std::string NowText(Ticks ticks) {
    const auto dt = Quillfen::Engine::DateTimeFromTicks(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", dt.year, dt.month, dt.day, dt.hour, dt.minute,
                  dt.second);
    return text;
}

PowerRecord PowerInStore(const std::string& out, std::size_t from = 0) {
    const auto at = out.find('{', from);
    const auto envelope = nlohmann::json::parse(out.substr(at, out.find('\n', at) - at));
    const auto j = nlohmann::json::parse(envelope.at("Power").get<std::string>());
    return {j.at("Num").get<int>(), j.at("LastRecoveryTicks").get<Ticks>()};
}

// The countdown the power bar shows right after the start, in seconds, from the load's log line
// "periods=N +A, MM:SS后<#c0401A>+R</color>"; -1 when it logged none.
int LoggedCountdown(const std::string& err, const std::string& credit, const std::string& amount) {
    const std::string head = "CheckAndStartRecoveryCooldown " + credit + ", ";
    const auto at = err.find(head);
    if (at == std::string::npos) return -1;
    const std::string text = err.substr(at + head.size(), err.find('\n', at) - at - head.size());
    if (text.size() != 5 + std::string("后<#c0401A>+").size() + amount.size() + std::string("</color>").size() ||
        text.substr(5) != "后<#c0401A>+" + amount + "</color>")
        return -1;
    return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }
int CountOf(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

} // namespace

TEST(Power, RecoversOnTheRunningClockAndForTheTimeTheGameWasClosed) {
    TempDir data, resources;
    WriteFile(resources.Path() / "TableDatas" / "TableGlobal.json", kGlobalTable);
    const Ticks firstStart = TicksFromDateTime({2026, 12, 24, 10, 0, 0});

    // First run: the start button makes the new player's record (10, a countdown from then), the
    // won level costs 3, and one minute on the clock brings 1 back.
    const ProcessResult first = RunAt(data, resources, "2026-12-24T10:00:00",
                                    "frames 60\npress HomeUI 0\nframes 10\n" + WinLevelOne() +
                                        "frames 10\ndump screens\nclock +60\nframes 2\nquit\n");
    EXPECT_TRUE(Has(first.out, "screen ResultUI 16 open")) << first.out;
    EXPECT_TRUE(Has(first.err, "自动回复")) << first.err;
    const PowerRecord afterFirst = ReadPower(data);
    EXPECT_EQ(afterFirst.num, 8);
    EXPECT_GE(afterFirst.last, firstStart + 60 * TicksPerSecond);   // the period began at the expiry
    EXPECT_LT(afterFirst.last, firstStart + 70 * TicksPerSecond);

    // Closed for eight and a half periods: eight whole ones since the last one began are credited
    // when the manager is made again, and the half period left runs on.
    const Ticks secondStart = afterFirst.last + (8 * 60 + 30) * TicksPerSecond;
    RunAt(data, resources, NowText(secondStart), "frames 60\npress HomeUI 0\nframes 10\nquit\n");
    const PowerRecord afterSecond = ReadPower(data);
    EXPECT_EQ(afterSecond.num, 16);
    EXPECT_EQ(afterSecond.last, afterFirst.last + 8 * 60 * TicksPerSecond);

    // Back 50 s into the next period: nothing credited, the period's start stays, and the ten
    // seconds left of it bring 1 once on the clock.
    const ProcessResult third = RunAt(data, resources, NowText(afterSecond.last + 50 * TicksPerSecond),
                                      "frames 60\npress HomeUI 0\nframes 10\ndump store\nclock +58\nframes 1\nquit\n");
    const PowerRecord beforeExpiry = PowerInStore(third.out);
    EXPECT_EQ(beforeExpiry.num, 16) << third.out;
    EXPECT_EQ(beforeExpiry.last, afterSecond.last);
    EXPECT_EQ(ReadPower(data).num, 17) << third.err;
    EXPECT_EQ(ReadPower(data).last, afterSecond.last + 60 * TicksPerSecond);
    EXPECT_EQ(CountOf(third.err, "自动回复"), 1);
}

TEST(Power, ARestartInsideACountdownKeepsItsDueTimeAndShowsWhatAPeriodGives) {
    TempDir data, resources;
    WriteFile(resources.Path() / "TableDatas" / "TableGlobal.json", kThreeAPeriodTable);

    // Run 1: a new player's 12 count down from the start; the won level costs 3, then it quits.
    RunAt(data, resources, "2026-12-24T10:00:00", "frames 60\npress HomeUI 0\nframes 10\n" + WinLevelOne() + "frames 10\nquit\n");
    const PowerRecord spent = ReadPower(data);
    ASSERT_EQ(spent.num, 9);

    // Run 2 starts 2 periods and 50 s later: both periods are credited (+6), the third period's
    // start is where they ended, and its last ten seconds (less the start's own time) are shown.
    const ProcessResult later = RunAt(data, resources, NowText(spent.last + 170 * TicksPerSecond),
                                      "frames 60\ndump store\nclock +8\nframes 1\ndump store\nclock +2\nframes 1\nquit\n");
    const int shown = LoggedCountdown(later.err, "periods=2 +6", "3");
    EXPECT_GE(shown, 7) << later.err;
    EXPECT_LE(shown, 10);
    const PowerRecord credited = PowerInStore(later.out);
    EXPECT_EQ(credited.num, 15) << later.out;
    EXPECT_EQ(credited.last, spent.last + 120 * TicksPerSecond);
    // Not yet due 9 s after the load; due one period after that start, not a full one after the load.
    EXPECT_EQ(PowerInStore(later.out, later.out.find('\n', later.out.find('{'))).num, 15);
    EXPECT_EQ(ReadPower(data).num, 18) << later.err;
    EXPECT_EQ(ReadPower(data).last, spent.last + 180 * TicksPerSecond);
    EXPECT_EQ(CountOf(later.err, "自动回复"), 1);
}

TEST(Power, AClockSetBackAYearThenRightAgainNeverRefillsThePower) {
    TempDir data, resources;
    WriteFile(resources.Path() / "TableDatas" / "TableGlobal.json", kThreeAPeriodTable);
    RunAt(data, resources, "2026-12-24T10:00:00", "frames 60\npress HomeUI 0\nframes 10\n" + WinLevelOne() + "frames 10\nquit\n");
    const PowerRecord spent = ReadPower(data);
    ASSERT_EQ(spent.num, 9);

    // A start a year back credits nothing and leaves the start; recovery goes on a period from
    // then, and a period played there moves the start on by one, never back.
    const ProcessResult back = RunAt(data, resources, "2025-12-24T10:00:00",
                                     "frames 60\ndump store\nclock +60\nframes 1\nquit\n");
    EXPECT_EQ(LoggedCountdown(back.err, "periods=0 +0", "3"), 60) << back.err;
    EXPECT_EQ(PowerInStore(back.out).num, 9);
    EXPECT_EQ(PowerInStore(back.out).last, spent.last);
    EXPECT_EQ(ReadPower(data).num, 12);
    EXPECT_EQ(ReadPower(data).last, spent.last + 60 * TicksPerSecond);

    // Right again five minutes after the spend: the four periods since that start, not a year's.
    const ProcessResult right = RunAt(data, resources, NowText(spent.last + 5 * 60 * TicksPerSecond), "frames 60\nquit\n");
    EXPECT_TRUE(Has(right.err, "CheckAndStartRecoveryCooldown periods=4 +12")) << right.err;
    EXPECT_EQ(ReadPower(data).num, 24);
    EXPECT_EQ(ReadPower(data).last, spent.last + 5 * 60 * TicksPerSecond);
}

namespace {
// Every "...Ticks" member of every record in the player's folder.
std::vector<std::pair<std::string, Ticks>> StoredTicks(const TempDir& data) {
    std::vector<std::pair<std::string, Ticks>> all;
    for (const auto& entry : fs::directory_iterator(data.Path() / "Save" / "user1")) {
        if (entry.path().filename().string().starts_with(".")) continue;
        const auto record = nlohmann::json::parse(ReadFile(entry.path()));
        for (const auto& [key, value] : record.items())
            if (key.ends_with("Ticks")) all.emplace_back(entry.path().filename().string() + "." + key, value.get<Ticks>());
    }
    return all;
}
} // namespace

TEST(Power, TheClockStopsAtTheLastDayAndTheNextStartReadsWhatWasStored) {
    TempDir data, resources;
    WriteFile(resources.Path() / "TableDatas" / "TableGlobal.json", kThreeAPeriodTable);
    WriteFile(data.Path() / "Save" / "user1" / "Power",
              R"({"Num":5,"LastRecoveryTicks":)" + std::to_string(TicksFromDateTime({9999, 12, 31, 23, 57, 0})) + "}");

    // 40 s of frames from 15 s before the end: the clock stops at the last tick.
    const ProcessResult last = RunAt(data, resources, "9999-12-31T23:59:45", "frames 60\nwait 40\nquit\n");
    const auto stored = StoredTicks(data);
    ASSERT_FALSE(stored.empty());
    for (const auto& [name, ticks] : stored) EXPECT_LE(ticks, MaxTicks) << name;
    const auto timer = nlohmann::json::parse(ReadFile(data.Path() / "Save" / "user1" / "TimerStorageData"));
    EXPECT_EQ(timer.at("LastTicks").get<Ticks>(), MaxTicks);
    EXPECT_EQ(ReadPower(data).num, 11);   // two periods credited; the third would end past the calendar
    EXPECT_EQ(ReadPower(data).last, TicksFromDateTime({9999, 12, 31, 23, 59, 0}));

    // The next start reads those records as they are.
    const ProcessResult next = RunAt(data, resources, "9999-12-31T23:59:45", "frames 60\ndump store\nquit\n");
    EXPECT_EQ(PowerInStore(next.out).num, 11) << next.out;
    const auto timerNext = nlohmann::json::parse(ReadFile(data.Path() / "Save" / "user1" / "TimerStorageData"));
    EXPECT_EQ(timerNext.at("LoginCount"), 2);   // counted on from the stored record, not a new one
    EXPECT_GT(timerNext.at("TotalTicks").get<Ticks>(), timer.at("TotalTicks").get<Ticks>());
    EXPECT_FALSE(Has("\n" + next.err, "\nE ")) << next.err;   // no record was found unreadable
    EXPECT_FALSE(Has("\n" + next.err, "\nW ")) << next.err;
}
