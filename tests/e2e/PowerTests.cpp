// Power over real time through the real binary: a level paid at the result screen, a countdown
// that runs on the wall clock of --now and `clock`, and the periods credited for the time the game
// was closed, seen in the "Power" file across two runs on one data folder.
#include "engine/WallClock.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;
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

    // Closed for ten minutes: eight whole periods since the last one began are credited when the
    // manager is made again, and a full countdown starts from that moment.
    const Ticks secondStart = TicksFromDateTime({2026, 12, 24, 10, 10, 0});
    RunAt(data, resources, "2026-12-24T10:10:00", "frames 60\npress HomeUI 0\nframes 10\nquit\n");
    const PowerRecord afterSecond = ReadPower(data);
    EXPECT_EQ(afterSecond.num, 16);
    EXPECT_GE(afterSecond.last, secondStart);
    EXPECT_LT(afterSecond.last, secondStart + 5 * TicksPerSecond);

    // Back after 50 s: no whole period, nothing credited; the countdown started at this load
    // needs its full minute on the clock, and then brings 1.
    const ProcessResult third = RunAt(data, resources, "2026-12-24T10:10:50",
                                      "frames 60\npress HomeUI 0\nframes 10\nclock +58\nframes 1\ndump store\n"
                                      "clock +2\nframes 1\nquit\n");
    const auto store = nlohmann::json::parse(third.out.substr(third.out.find('{')));
    EXPECT_EQ(nlohmann::json::parse(store.at("Power").get<std::string>()).at("Num"), 16) << third.out;
    EXPECT_EQ(ReadPower(data).num, 17) << third.err;
    EXPECT_EQ(CountOf(third.err, "自动回复"), 1);
}
