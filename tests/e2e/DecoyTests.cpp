// The tray with decoys through the real binary: switched on in the settings dialog, a board whose
// tray shows decoys (their home "-"), a decoy tapped by its slot into a cell as a wrong placement,
// the board restored with it after a restart and taken back, and a later level whose decoys all
// fail before its own characters win it. The classic tray of the same level shows none.
#include "support/BoardDump.h"
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Quillfen::Test;

namespace {

nlohmann::json Record(const TempDir& data, const std::string& key) {
    return nlohmann::json::parse(ReadFile(RecordPath(data, key)));
}
bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// Home, the settings dialog, 进阶, closed again.
const std::string kChooseDecoys = "frames 60\npress HomeUI 1\nframes 10\npress SettingUI 6\nframes 2\n"
                                  "press SettingUI 0\nframes 5\n";
const std::string kToBoard = "press HomeUI 0\nframes 10\n";

int BlanksOf(const Board& board) {
    int blanks = 0;
    for (const Cell& c : board.cells) blanks += c.state == "blank";
    return blanks;
}

} // namespace

TEST(Decoys, ChosenInTheSettingsTheyJoinTheTrayATappedOneIsWrongAndARestartRestoresIt) {
    TempDir data;
    int cell = -1;
    std::string decoy;
    {
        PipePlayer player(ScriptedRunArgs(data));
        player.Send(kChooseDecoys + kToBoard + "press GameHelpUI 0\nframes 5\n");
        const Board start = player.Look();
        EXPECT_EQ(Record(data, "Setting")["TrayMode"], 1);
        ASSERT_EQ(start.head.at("level"), "1") << player.Screens();
        const std::vector<int> decoys = start.DecoySlots();
        ASSERT_FALSE(decoys.empty()) << start.States();
        EXPECT_EQ(static_cast<int>(start.tray.size()), BlanksOf(start) + static_cast<int>(decoys.size()));

        cell = std::stoi(start.Cursor());
        decoy = start.tray.at(decoys.front()).word;
        player.Send("tap-slot " + std::to_string(decoys.front()) + "\n");
        const Board wrong = player.Look();
        EXPECT_EQ(wrong.cells.at(cell).state, "wrong");
        EXPECT_EQ(wrong.cells.at(cell).word, decoy);
        EXPECT_EQ(wrong.head.at("wrong"), "1");
        EXPECT_EQ(wrong.tray.at(decoys.front()).state, "used");
        EXPECT_EQ(wrong.tray.at(decoys.front()).home, -1);
        // Saved at once: the cell holds the decoy, known by an index past the cells.
        const auto answers = Record(data, "Question")["AnswerStateDict"];
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_GE(answers.at(std::to_string(cell)).get<int>(), static_cast<int>(start.cells.size()));

        // A used slot, or one past the tray, is told on standard error and changes nothing.
        player.Send("tap-slot " + std::to_string(decoys.front()) + "\ntap-slot 40\n");
        EXPECT_EQ(player.Look().States(), wrong.States());
        const ProcessResult end = player.Finish();
        EXPECT_EQ(end.exitCode, 0) << end.err;
        EXPECT_TRUE(Has(end.err, "tap-slot 40: the tray shows no candidate in slot 40")) << end.err;
    }

    // The next start: the board opens as it was left, the decoy in its cell; taken back, then won.
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\n" + kToBoard);
    const Board restored = player.Look();
    ASSERT_EQ(restored.head.at("level"), "1") << player.Screens();
    EXPECT_EQ(restored.cells.at(cell).state, "wrong");
    EXPECT_EQ(restored.cells.at(cell).word, decoy);
    ASSERT_EQ(restored.DecoySlots("used").size(), 1u);
    EXPECT_EQ(restored.tray.at(restored.DecoySlots("used").front()).word, decoy);
    player.Send("tap-cell " + std::to_string(cell) + "\n");
    const Board back = player.Look();
    EXPECT_EQ(back.cells.at(cell).state, "blank");
    EXPECT_TRUE(back.DecoySlots("used").empty());
    EXPECT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 10\n");
    EXPECT_TRUE(Has(player.Screens(), "screen ResultUI 16 open"));
    EXPECT_EQ(Record(data, "Question")["CurrentLevel"], 2);
    const ProcessResult end = player.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
}

TEST(Decoys, ALaterLevelShowsSeveralEachOneIsWrongWhereverItGoesAndTheBoardHasOneFill) {
    TempDir data;
    StoreMission(data, 61);
    PipePlayer player(ScriptedRunArgs(data));
    player.Send(kChooseDecoys + kToBoard);
    Board board = player.Look();
    ASSERT_EQ(board.head.at("level"), "61") << player.Screens();
    const std::vector<int> decoys = board.DecoySlots();
    EXPECT_GE(decoys.size(), 3u) << board.States();
    // Each decoy into the cursor cell is wrong there, and tapping the cell takes it back.
    for (int slot : decoys) {
        const int cell = std::stoi(board.Cursor());
        player.Send("tap-slot " + std::to_string(slot) + "\n");
        board = player.Look();
        EXPECT_EQ(board.cells.at(cell).state, "wrong") << board.tray.at(slot).word;
        player.Send("tap-cell " + std::to_string(cell) + "\n");
        board = player.Look();
    }
    EXPECT_EQ(board.DecoySlots().size(), decoys.size());
    // The blanks' own characters alone win it; the decoys are left over in the tray.
    EXPECT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 10\n");
    EXPECT_TRUE(Has(player.Screens(), "screen ResultUI 16 open"));
    const ProcessResult end = player.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
}

TEST(Decoys, TheClassicTrayOfTheSameLevelShowsNone) {
    TempDir data;
    StoreMission(data, 61);
    auto run = RunQuillfen(ScriptedRunArgs(data), "frames 60\n" + kToBoard + "dump board\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Board board = ParseLastBoard(run.out);
    ASSERT_EQ(board.head.at("level"), "61") << run.out;
    EXPECT_TRUE(board.DecoySlots().empty()) << run.out;
    EXPECT_EQ(static_cast<int>(board.tray.size()), BlanksOf(board));
    EXPECT_FALSE(Has(run.out, "tray 0 - ")) << run.out;
}
