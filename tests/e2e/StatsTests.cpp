// The statistics through the real binary: three wins (one with a wrong placement, a replay with a
// hint, one clean), each after a known stretch of game time, shown on the 统计 screen opened from
// home and by `dump stats`, with their chart, and the same after a restart from the record on
// disk; an older record without statistics, and a damaged one, start from nothing without
// costing any other record.
#include "support/BoardDump.h"
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

constexpr int kLevel = 6;
const std::string kChart = "UI Canvas/Layer2/StatsUI/Panel/_chart";


// The height of a node as `dump node` gives it: "node <path> active <x> <y> <w> <h>".
float Height(PipePlayer& player, const std::string& path) {
    const std::string answer = player.Ask("dump node " + path);
    const std::string head = "node " + path + " active ";
    EXPECT_TRUE(answer.starts_with(head)) << answer;
    if (!answer.starts_with(head)) return 0;
    std::istringstream rest(answer.substr(head.size()));
    float x = 0, y = 0, w = 0, h = 0;
    rest >> x >> y >> w >> h;
    return h;
}

// The rank and house steps of levels 1 to 7 already taken, so that no upgrade covers the boards.
void StoreUpgrades(const TempDir& data) {
    WriteFile(RecordPath(data, "Upgrade"), R"({"UnlockDict":{"1":1,"18":1,"32":1,"2":1,"19":1},"SpeicalUnlockDict":{},)"
                                           R"("BeautyUnlockDict":{},"CurrentBeautyId":0})");
}

const std::string kThreeWins =
    "stats passed=7 daily=0 streak=0 best-streak=0 stars=7 hints=1 wrong-placements=1 wins=3\n"
    "times count=3 average=23 best=5\n";
const std::string kWinLines = "win 1 level=6 seconds=20\nwin 2 level=2 seconds=45\nwin 3 level=7 seconds=5\n";

} // namespace

TEST(Stats, ThreeWinsShowTheirCountsAndTimesOnTheScreenAndInTheRecordAcrossARestart) {
    TempDir data;
    StoreMission(data, kLevel);
    StoreUpgrades(data);
    {
        PipePlayer player(ScriptedRunArgs(data));
        player.Send("frames 60\npress HomeUI 105\nframes 30\n");
        EXPECT_TRUE(Has(player.Screens(), "screen StatsUI 33 open"));
        const std::string before = player.Ask("dump stats");
        EXPECT_TRUE(Has(before, "stats passed=5 daily=0 streak=0 best-streak=0 stars=0 hints=0 wrong-placements=0 wins=0\n"
                                "times count=0 average=none best=none\n")) << before;
        EXPECT_TRUE(Has(player.Ask("dump node UI Canvas/Layer2/StatsUI/Panel/_emptyTMP"), " active ")) << "no time yet";
        player.Send("key Escape\nframes 10\n");
        EXPECT_FALSE(Has(player.Screens(), "StatsUI"));

        // Level 6: a wrong placement and twenty seconds; the board under its help counts none.
        player.Send("press HomeUI 0\nframes 10\n");
        player.PlaceOneWrong();
        player.Send("wait 20\npress GameUI 1\nframes 2\n");
        EXPECT_TRUE(Has(player.Screens(), "screen GameHelpUI 18 open"));
        player.Send("wait 30\npress GameHelpUI 0\nframes 2\n");
        EXPECT_TRUE(Has(player.Ask("dump stats"), "clock level=6 replay=no seconds=20.")) << player.Ask("dump stats");
        ASSERT_GT(player.PlayToTheEnd(), 0);
        player.Send("frames 60\npress ResultUI 1\nframes 30\n");

        // Level 2 again from the level list, with a hint and forty-five seconds.
        player.Send("press HomeUI 104\nframes 30\npress LevelListUI 2\nframes 10\npress GameUI 3\nframes 2\nwait 45\n");
        EXPECT_TRUE(Has(player.Ask("dump stars"), "replay=yes wrong-placements=0 hints=1"));
        ASSERT_GT(player.PlayToTheEnd(), 0);
        // 继续闯关 leads on to level 7, won cleanly in five seconds.
        player.Send("frames 60\npress ResultUI 0\nframes 10\nwait 5\n");
        ASSERT_GT(player.PlayToTheEnd(), 0);
        player.Send("frames 60\n");
        const std::string won = player.Ask("dump stats");
        EXPECT_TRUE(Has(won, kThreeWins)) << won;
        EXPECT_TRUE(Has(won, kWinLines)) << won;

        // Home, then 统计: the screen holds the same figures and the chart
        // draws the three times on an axis up to 50 seconds.
        player.Send("press ResultUI 1\nframes 60\npress HomeUI 105\nframes 30\n");
        ASSERT_TRUE(Has(player.Screens(), "screen StatsUI 33 open"));
        EXPECT_TRUE(Has(player.Ask("dump node UI Canvas/Layer2/StatsUI/Panel/_emptyTMP"), " inactive "));
        const float plot = Height(player, kChart + "/Plot");
        EXPECT_NEAR(Height(player, kChart + "/Plot/Bar0"), plot * 20 / 50, 1.0f);
        EXPECT_NEAR(Height(player, kChart + "/Plot/Bar1"), plot * 45 / 50, 1.0f);
        EXPECT_NEAR(Height(player, kChart + "/Plot/Bar2"), plot * 5 / 50, 1.0f);
        EXPECT_TRUE(Has(player.Ask("dump node " + kChart + "/Plot/Tick5"), " active ")) << "the axis ends at its fifth tick";
        const ProcessResult run = player.Finish();
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FALSE(Has("\n" + run.err, "\nE ")) << run.err;
    }
    EXPECT_EQ(ReadRecord(data, "Stats"), nlohmann::json::parse(R"({"BoardsWon":3,"HintsUsed":1,"WrongPlacements":1,)"
                                                           R"("RecentSeconds":{"1":20,"2":45,"3":5},)"
                                                           R"("RecentLevels":{"1":6,"2":2,"3":7},"ClockLevel":0,"ClockReplay":false,"ClockTenths":0})"));
    auto again = RunQuillfen(ScriptedRunArgs(data), "frames 60\ndump stats\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(Has(again.out, kThreeWins)) << again.out;
    EXPECT_TRUE(Has(again.out, kWinLines)) << again.out;
}

// Today's daily board won with a wrong placement through its own screen: the statistics count the
// daily board, its streak and its wrong placement, and no level's win or time.
TEST(Stats, ADailyBoardWonCountsAsADailyBoardAndItsWrongPlacementJoinsTheTotals) {
    TempDir data;
    StoreMission(data, kLevel);
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\npress HomeUI 106\nframes 10\npress DailyUI 100\nframes 10\n");
    player.PlaceOneWrong();
    player.Send("wait 9\n");
    ASSERT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 30\n");
    const std::string stats = player.Ask("dump stats");
    EXPECT_TRUE(Has(stats, "stats passed=5 daily=1 streak=1 best-streak=1 stars=0 hints=0 wrong-placements=1 wins=0\n"
                           "times count=0 average=none best=none\n")) << stats;
    const ProcessResult run = player.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Has("\n" + run.err, "\nE ")) << run.err;
    EXPECT_EQ(ReadRecord(data, "Stats")["WrongPlacements"], 1);
    EXPECT_EQ(ReadRecord(data, "Stats")["BoardsWon"], 0);
}

TEST(Stats, TheDailyFiguresComeFromTheDailyBoardsWon) {
    TempDir data;
    StoreMission(data, kLevel);
    // Four dates won (ScriptedRunArgs runs on 2026-12-24), the last three each on its own day.
    WriteFile(RecordPath(data, "Daily"), R"({"SolvedDict":{"2026-12-10":3,"2026-12-22":3,"2026-12-23":2,"2026-12-24":1},)"
                                         R"("OnDayDict":{"2026-12-22":1,"2026-12-23":1,"2026-12-24":1},)"
                                         R"("CurrentStreak":3,"BestStreak":3})");
    auto run = RunQuillfen(ScriptedRunArgs(data), "frames 60\npress HomeUI 105\nframes 30\ndump screens\ndump stats\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "screen StatsUI 33 open")) << run.out;
    EXPECT_TRUE(Has(run.out, "stats passed=5 daily=4 streak=3 best-streak=3 ")) << run.out;
}

// The record travels in the cloud copy: the local host keeps it, and a new device (no records of
// its own) gets the statistics back from it.
TEST(Stats, TheLocalHostKeepsTheStatisticsAndANewDeviceGetsThemBack) {
    TempDir data;
    StoreMission(data, kLevel);
    StoreUpgrades(data);
    std::vector<std::string> args = ScriptedRunArgs(data);
    args.insert(args.begin(), {"--host", "local"});
    {
        PipePlayer player(args);
        player.Send("frames 120\npress HomeUI 0\nframes 10\nwait 12\n");
        ASSERT_GT(player.PlayToTheEnd(), 0);
        player.Send("frames 60\n");
        ASSERT_EQ(player.Finish().exitCode, 0);
    }
    const nlohmann::json host = nlohmann::json::parse(ReadFile(data.Path() / "host-local.json"));
    ASSERT_TRUE(host["cloud"].contains("Stats")) << host.dump();
    EXPECT_EQ(nlohmann::json::parse(host["cloud"]["Stats"].get<std::string>())["RecentSeconds"], nlohmann::json::parse(R"({"1":12})"));

    fs::remove_all(data.Path() / "Save");
    auto again = RunQuillfen(args, "frames 120\ndump stats\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(Has(again.out, "wins=1\ntimes count=1 average=12 best=12\n")) << again.out;
    EXPECT_TRUE(Has(again.out, "win 1 level=6 seconds=12\n")) << again.out;
}

// A board left half done keeps its time: after a restart the level goes on from it.
TEST(Stats, ABoardLeftUnfinishedGoesOnWithItsTimeAfterARestart) {
    TempDir data;
    StoreMission(data, kLevel);
    StoreUpgrades(data);
    auto first = RunQuillfen(ScriptedRunArgs(data), "frames 60\npress HomeUI 0\nframes 10\nwait 7\nquit\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(ReadRecord(data, "Stats")["ClockLevel"], kLevel);
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\n");
    EXPECT_TRUE(Has(player.Ask("dump stats"), "clock level=6 replay=no seconds=7.1"));
    // Home and back in the same run keep it too, and the win counts the whole of it.
    player.Send("press HomeUI 0\nframes 10\nwait 4\npress GameUI 0\nframes 30\npress HomeUI 0\nframes 10\n");
    ASSERT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 60\n");
    EXPECT_TRUE(Has(player.Ask("dump stats"), "win 1 level=6 seconds=11\n")) << player.Ask("dump stats");
    ASSERT_EQ(player.Finish().exitCode, 0);
    EXPECT_EQ(ReadRecord(data, "Stats")["ClockLevel"], 0);
}

TEST(Stats, AnOlderRecordWithoutStatisticsShowsItsLevelsAndCountsTheNextWin) {
    TempDir data;
    StoreMission(data, kLevel);
    WriteFile(RecordPath(data, "LevelStars"), R"({"StarsDict":{"1":3,"4":2}})");
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\n");
    EXPECT_TRUE(Has(player.Ask("dump stats"), "stats passed=5 daily=0 streak=0 best-streak=0 stars=5 hints=0 "
                                              "wrong-placements=0 wins=0\ntimes count=0 average=none best=none\n"));
    player.Send("press HomeUI 0\nframes 10\nwait 8\n");
    ASSERT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 60\n");
    EXPECT_TRUE(Has(player.Ask("dump stats"), "wins=1\ntimes count=1 average=8 best=8\n"));
    const ProcessResult run = player.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Has("\n" + run.err, "\nE ")) << run.err;
    EXPECT_EQ(ReadRecord(data, "Stats")["RecentLevels"], nlohmann::json::parse(R"({"1":6})"));
}

TEST(Stats, ADamagedStatisticsRecordIsSetAsideAndTheOtherRecordsStay) {
    TempDir data;
    StoreMission(data, kLevel);
    const std::string damaged = R"({"BoardsWon":3,"HintsUsed":"two","RecentSeconds":{"1":20}})";
    WriteFile(RecordPath(data, "Stats"), damaged);
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\npress HomeUI 105\nframes 30\n");
    EXPECT_TRUE(Has(player.Screens(), "screen StatsUI 33 open"));
    EXPECT_TRUE(Has(player.Ask("dump stats"), "stats passed=5 daily=0 streak=0 best-streak=0 stars=0 hints=0 "
                                              "wrong-placements=0 wins=0\n"));
    player.Send("press StatsUI 0\nframes 10\npress HomeUI 0\nframes 10\nwait 3\n");
    ASSERT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 60\n");
    const ProcessResult run = player.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "HintsUsed")) << "the log names the bad key\n" << run.err;
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(data.Path() / "Save" / "user1"))
        if (entry.path().filename().string().starts_with("Stats.unreadable") && ReadFile(entry.path()) == damaged) keptAside = true;
    EXPECT_TRUE(keptAside) << "the damaged text is kept beside the new record";
    EXPECT_EQ(ReadRecord(data, "Stats")["BoardsWon"], 1);
    EXPECT_EQ(ReadRecord(data, "Question")["CurrentLevel"], kLevel + 1);
}
