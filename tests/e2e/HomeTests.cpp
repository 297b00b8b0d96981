// The home screen's track buttons and its scene reload, through the real binary.
#include "support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

// Each test fills a temporary data folder of its own, drives one run of the game with a script of
// frames and button presses, and then searches the captured output for fragments. The screens that
// the script dumps come back in run.out, while log lines are looked for in run.err. Records have
// to be written before RunHome, because the run starts on whatever the folder holds.
bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

ProcessResult RunHome(const TempDir& data, const std::string& script) {
    return RunQuillfen({"--headless", "--data-dir", data.Str(), "--now", "2026-12-24T10:00:00", "--script", "-"},
                       script);
}

// Level 9 in play with only the starting rows taken: the second rank (level 5) waits.
void StoreRankWaiting(const TempDir& data) {
    WriteFile(data.Path() / "Save" / "user1" / "Question", R"({"CurrentLevel":9,"AlterId":0})");
    WriteFile(data.Path() / "Save" / "user1" / "Upgrade", R"({"UnlockDict":{}})");
}

} // namespace

TEST(Home, EachTrackButtonOpensItsSelectScreenWhenItsUpgradeWaitsElseItsMainScreen) {
    TempDir data;
    StoreRankWaiting(data);
    auto run = RunHome(data, "frames 300\npress HomeUI 101\nframes 30\ndump screens\n"
                         "press StratumUpgradeSelectUI 0\nframes 30\n"
                         "press HomeUI 102\nframes 30\ndump screens\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "screen StratumUpgradeSelectUI 20 open")) << run.out;
    EXPECT_TRUE(Has(run.out, "screen HouseMainUI 22 open")) << run.out;
    // run.out holds both dumps, so this absence covers the whole script: the second track had no
    // upgrade waiting and went straight to its main screen.
    EXPECT_FALSE(Has(run.out, "HouseUpgradeSelectUI")) << run.out;
}

TEST(Home, TheReloadButtonBuildsTheHomeSceneAgainAndTheGameGoesOn) {
    TempDir data;
    auto run = RunHome(data, "frames 300\npress HomeUI 999\nframes 300\ndump screens\npress HomeUI 0\nframes 30\n"
                         "dump screens\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "Test_ChangeScene")) << run.err;
    // The added newline lets a first log line starting with "E " match as well, while an "E " in
    // the middle of a line doesn't.
    EXPECT_FALSE(Has("\n" + run.err, "\nE ")) << run.err;
    EXPECT_TRUE(Has(run.out, "screen HomeUI 10 open")) << run.out;
    EXPECT_TRUE(Has(run.out, "screen GameHelpUI 18 open")) << run.out;   // level 1 starts through the help
}
