// Stars and replays through the real binary: a board won with one wrong placement earns two stars
// (the result says why) and the record keeps the best after replays with three and then with
// fewer; the level list opens from home and plays a passed level again without moving the current
// level or losing its half-done board, by pointer or by keyboard, also across a restart.
#include "support/BoardDump.h"
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace Quillfen::Test;

namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

constexpr int kLevel = 6;   // a level that reaches no upgrade in the shipped tables


} // namespace

TEST(StarsAndReplay, OneWrongPlacementEarnsTwoStarsAndTheRecordKeepsTheBestAfterReplays) {
    TempDir data;
    StoreMission(data, kLevel);
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\npress HomeUI 0\nframes 10\n");
    player.PlaceOneWrong();
    EXPECT_TRUE(Has(player.Ask("dump stars"), "play level=6 replay=no wrong-placements=1 hints=0 earns=2\n"));
    ASSERT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 60\n");
    EXPECT_TRUE(Has(player.Screens(), "screen ResultUI 16 open"));
    const std::string won = player.Ask("dump stars");
    EXPECT_TRUE(Has(won, "stars total=2 passed=6\n")) << won;
    EXPECT_TRUE(Has(won, "level 6 2\n")) << won;
    EXPECT_TRUE(Has(player.Ask("dump node UI Canvas/Layer2/ResultUI/Panel/_starsWhyTMP"), " active "));
    EXPECT_EQ(ReadRecord(data, "LevelStars")["StarsDict"], nlohmann::json::parse(R"({"6":2})"));

    // Home, the level list, level 6 again, won cleanly: three stars kept, the level stays 7.
    player.Send("press ResultUI 1\nframes 30\npress HomeUI 104\nframes 30\n");
    EXPECT_TRUE(Has(player.Screens(), "screen LevelListUI 32 open"));
    player.Send("press LevelListUI 6\nframes 30\n");
    const Board replay = player.Look();
    EXPECT_EQ(replay.head.at("level"), "6");
    EXPECT_EQ(replay.head.at("question"), "main:6");
    ASSERT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 60\n");
    const std::string best = player.Ask("dump stars");
    EXPECT_TRUE(Has(best, "stars total=3 passed=6\n")) << best;
    EXPECT_TRUE(Has(best, "level 6 3\n")) << best;

    // Once more with a wrong placement: two stars earned, three kept.
    player.Send("press ResultUI 1\nframes 30\npress HomeUI 104\nframes 30\npress LevelListUI 6\nframes 30\n");
    player.PlaceOneWrong();
    ASSERT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 60\n");
    EXPECT_TRUE(Has(player.Ask("dump stars"), "level 6 3\n"));
    const ProcessResult run = player.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Has("\n" + run.err, "\nE ")) << run.err;

    EXPECT_EQ(ReadRecord(data, "Question")["CurrentLevel"], kLevel + 1);
    EXPECT_EQ(ReadRecord(data, "LevelStars")["StarsDict"], nlohmann::json::parse(R"({"6":3})"));
    EXPECT_EQ(ReadRecord(data, "Power")["Num"], 30 - 3 * 3) << "each replay costs power as a level does";
    EXPECT_EQ(ReadRecord(data, "RedSto")["MissionRpNum"], 1) << "a replay banks no level-pass red packet";
}

TEST(StarsAndReplay, AReplayLeavesTheCurrentLevelAndItsHalfDoneBoardWhereTheyWere) {
    TempDir data;
    StoreMission(data, kLevel);
    std::string placed;
    {
        PipePlayer player(ScriptedRunArgs(data));
        player.Send("frames 60\npress HomeUI 0\nframes 10\n");
        Board board = player.Look();
        const int cell = std::stoi(board.Cursor());
        player.Send("tap-candidate " + std::to_string(board.RightCandidate(cell)) + "\nframes 2\n");
        placed = player.Look().States();
        // Home, the list by keyboard: to the first cell below the close button, Return replays it.
        player.Send("press GameUI 0\nframes 30\npress HomeUI 104\nframes 30\nkey Tab\nkey Down\nkey Return\nframes 30\n");
        const std::string stars = player.Ask("dump stars");
        EXPECT_TRUE(Has(stars, "replay=yes")) << stars << player.Screens();
        const Board replay = player.Look();
        ASSERT_FALSE(replay.none);
        EXPECT_NE(replay.head.at("level"), std::to_string(kLevel));
        // Half done, then the game ends: the replay's board and the current level's both wait.
        player.Send("tap-candidate " + std::to_string(replay.RightCandidate(std::stoi(replay.Cursor()))) + "\nframes 2\n");
        ASSERT_EQ(player.Finish().exitCode, 0);
    }
    const nlohmann::json mission = ReadRecord(data, "Question");
    EXPECT_EQ(mission["CurrentLevel"], kLevel);
    EXPECT_EQ(mission["AnswerStateDict"].size(), 1u);
    EXPECT_EQ(mission["ReplayAnswerStateDict"].size(), 1u);

    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\npress HomeUI 104\nframes 30\npress LevelListUI " + mission["ReplayLevel"].dump() + "\nframes 30\n");
    EXPECT_EQ(player.Look().Used().size(), 1u) << "the replay goes on where it was left";
    ASSERT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 60\npress ResultUI 0\nframes 30\n");   // 继续闯关: the current level
    const Board back = player.Look();
    EXPECT_EQ(back.head.at("level"), std::to_string(kLevel));
    EXPECT_EQ(back.States(), placed);
    EXPECT_TRUE(Has(player.Ask("dump stars"), "passed=5\n"));
    const ProcessResult run = player.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Has("\n" + run.err, "\nE ")) << run.err;
    EXPECT_EQ(ReadRecord(data, "Question")["ReplayLevel"], 0);
    EXPECT_EQ(ReadRecord(data, "Question")["CurrentLevel"], kLevel);
}
