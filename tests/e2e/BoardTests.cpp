// The level loop through the real binary: the start button, the board played from `dump board`
// (also by a program on the other end of a pipe), wrong taps up to the replacement, a half-done
// board across two runs, boards built from saved states or tables that do not fit, and the
// meanings of a won board's idioms.
#include "engine/WallClock.h"
#include "support/BoardDump.h"
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Args(const TempDir& data) { return ScriptedRunArgs(data); }

nlohmann::json Record(const TempDir& data, const std::string& key) {
    return nlohmann::json::parse(ReadFile(RecordPath(data, key)));
}
bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

const std::string kToBoard = "frames 60\npress HomeUI 0\nframes 10\n";

// Runs the script; fails the test on a non-zero exit.
ProcessResult Play(const TempDir& data, const std::string& script) {
    ProcessResult run = RunQuillfen(Args(data), script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run;
}

} // namespace

TEST(Board, TheStartButtonOpensTheHelpBeforeLevelOneAndTheBoardBehindIt) {
    TempDir data;
    auto run = Play(data, kToBoard + "dump screens\ndump board\n");
    EXPECT_TRUE(Has(run.out, "screen GameHelpUI 18 open")) << run.out;
    EXPECT_TRUE(Has(run.out, "screen GameUI 11 open")) << run.out;
    EXPECT_FALSE(Has(run.out, "screen HomeUI")) << run.out;
    const Board board = ParseLastBoard(run.out);
    EXPECT_EQ(board.head.at("level"), "1");
    EXPECT_EQ(board.head.at("question"), "main:1");
    EXPECT_EQ(board.head.at("wrong"), "0");
}

TEST(Board, FromLevelTwoTheStartButtonOpensTheBoardDirectlyAndItsHelpButtonTheHelpOverIt) {
    TempDir data;
    StoreMission(data, 2);
    // The one-line store dump between them parts the two answers.
    auto run = Play(data, kToBoard + "dump screens\ndump store\npress GameUI 1\nframes 5\ndump screens\n");
    const std::string before = run.out.substr(0, run.out.find("\n{"));
    EXPECT_FALSE(Has(before, "GameHelpUI")) << run.out;
    EXPECT_TRUE(Has(before, "screen GameUI 11 open")) << run.out;
    EXPECT_FALSE(Has(run.out, "screen HomeUI")) << run.out;
    const std::string after = run.out.substr(before.size());
    EXPECT_TRUE(Has(after, "screen GameUI 11 open")) << run.out;
    EXPECT_TRUE(Has(after, "screen GameHelpUI 18 open")) << run.out;
}

TEST(Board, WithoutPowerForALevelTheStartButtonOpensThePowerScreenInstead) {
    TempDir data;
    StoreMission(data, 2);
    const long long now = Quillfen::Engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0});
    WriteFile(RecordPath(data, "Power"), R"({"Num":0,"LastRecoveryTicks":)" + std::to_string(now) + "}");
    auto run = Play(data, kToBoard + "dump screens\n");
    EXPECT_FALSE(Has(run.out, "GameUI")) << run.out;
    EXPECT_TRUE(Has(run.out, "screen HomeUI 10 open")) << run.out;
    EXPECT_TRUE(Has(run.out, "screen PowerGetUI 14 open")) << run.out;
}

TEST(Board, AProgramOnAPipePlaysLevelOneToAWinAndOnThroughTheResultToLevelTwo) {
    TempDir data;
    PipePlayer player(Args(data));
    player.Send(kToBoard + "press GameHelpUI 0\nframes 5\n");
    const Board start = player.Look();
    ASSERT_EQ(start.head.at("level"), "1") << player.Screens();
    const int blanks = static_cast<int>(start.tray.size());
    ASSERT_GT(blanks, 0);

    // One right tap: saved before the next line is read.
    const int cell = std::stoi(start.Cursor());
    player.Send("tap-candidate " + std::to_string(start.RightCandidate(cell)) + "\n");
    const Board one = player.Look();
    EXPECT_EQ(one.cells.at(cell).state, "right");
    EXPECT_EQ(Record(data, "Question")["AnswerStateDict"].size(), 1u);

    EXPECT_EQ(player.PlayToTheEnd(), blanks - 1);
    player.Send("frames 10\n");
    EXPECT_TRUE(Has(player.Screens(), "screen ResultUI 16 open"));
    EXPECT_TRUE(player.Look().none);   // the board is gone once the result screen is open
    const auto mission = Record(data, "Question");
    EXPECT_EQ(mission["CurrentLevel"], 2);
    EXPECT_TRUE(mission["AnswerStateDict"].empty());

    // The result screen's next button leads on to level 2, straight onto its board.
    player.Send("press ResultUI 0\nframes 10\n");
    const std::string screens = player.Screens();
    EXPECT_FALSE(Has(screens, "ResultUI")) << screens;
    EXPECT_FALSE(Has(screens, "GameHelpUI")) << screens;
    const Board next = player.Look();
    ASSERT_FALSE(next.none) << screens;
    EXPECT_EQ(next.head.at("level"), "2");
    EXPECT_EQ(next.head.at("question"), "main:2");
    EXPECT_TRUE(next.Used().empty());
    EXPECT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 10\n");
    EXPECT_TRUE(Has(player.Screens(), "screen ResultUI 16 open"));

    const ProcessResult end = player.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_TRUE(Has(end.err, "eventId=MissionFinish")) << end.err;
    EXPECT_EQ(Record(data, "Question")["CurrentLevel"], 3);
    // Each won level was paid for by the result screen: 30 at the start, 3 a level.
    EXPECT_EQ(Record(data, "Power")["Num"], 24);
}

static nlohmann::json ShippedTable(const std::string& name) {
    return nlohmann::json::parse(ReadFile(fs::path(QUILLFEN_SOURCE_RESOURCES) / "TableDatas" / (name + ".json")));
}

// Wins the board in play on the pipe and presses the result screen's meaning button; the idioms
// shown come back in the log when the run ends.
TEST(Board, AfterAWinTheMeaningButtonListsTheWonBoardsIdiomsWithTheirMeaningsMainOrAlternative) {
    struct Case {
        int level, alterId;
        std::string question;
    };
    const nlohmann::json meanings = ShippedTable("TableIdiomMeaning");
    for (const Case& c : {Case{1, 0, "main:1"}, Case{2, 3, "alt:3"}}) {
        SCOPED_TRACE(c.question);
        TempDir data;
        TempDir overlay;
        if (c.level > 1) StoreMission(data, c.level, c.alterId);
        const bool alt = c.alterId != 0;
        std::vector<std::string> idioms;
        for (const auto& row : ShippedTable(alt ? "TableQuestionAlt" : "TableQuestionMain"))
            if (row["Id"] == (alt ? c.alterId : 1)) idioms = row["Idiom"].get<std::vector<std::string>>();
        ASSERT_GE(idioms.size(), 2u);
        // The meaning of the board's last idiom is taken out of the table: it shows without one.
        nlohmann::json table = nlohmann::json::array();
        std::map<std::string, std::string> meaningOf;
        for (const auto& row : meanings) {
            if (row["Idiom"] != idioms.back()) table.push_back(row);
            meaningOf[row["Idiom"]] = "[" + row["Reading"].get<std::string>() + "]: " + row["Meaning"].get<std::string>();
        }
        WriteFile(overlay.Path() / "TableDatas" / "TableIdiomMeaning.json", table.dump());
        std::vector<std::string> args = Args(data);
        args.insert(args.begin(), {"--resources", overlay.Str()});

        PipePlayer player(args);
        player.Send(kToBoard + (c.level == 1 ? "press GameHelpUI 0\nframes 5\n" : ""));
        ASSERT_EQ(player.Look().head.at("question"), c.question);
        EXPECT_GT(player.PlayToTheEnd(), 0);
        player.Send("frames 10\npress ResultUI 2\nframes 5\n");
        std::string screens = player.Screens();
        EXPECT_TRUE(Has(screens, "screen ResultUI 16 open")) << screens;
        EXPECT_TRUE(Has(screens, "screen IdiomMeaningUI 29 open")) << screens;
        player.Send("key Escape\nframes 5\n");   // the back key closes the meanings, back on the result
        screens = player.Screens();
        EXPECT_FALSE(Has(screens, "IdiomMeaningUI")) << screens;
        EXPECT_TRUE(Has(screens, "screen ResultUI 16 open")) << screens;

        const ProcessResult end = player.Finish();
        EXPECT_EQ(end.exitCode, 0) << end.err;
        for (std::size_t i = 0; i + 1 < idioms.size(); ++i)
            EXPECT_TRUE(Has(end.err, "ZZ[IdiomMeaningUI]: ShowRows; " + idioms[i] + " " + meaningOf.at(idioms[i])))
                << idioms[i] << "\n" << end.err;
        EXPECT_TRUE(Has(end.err, "ZZ[IdiomMeaningUI]: no meaning for " + idioms.back() + " in TableIdiomMeaning"))
            << end.err;
    }
}

TEST(Board, WrongTapsUpToTheLimitOfferTheReplacementWhichBringsAnAlternativeBoard) {
    TempDir data;
    StoreMission(data, 2);
    PipePlayer player(Args(data));
    player.Send(kToBoard);
    const Board start = player.Look();
    const int cell = std::stoi(start.Cursor());
    const int wrong = start.WrongCandidate(cell);
    ASSERT_GE(wrong, 0) << start.States();
    // The shipped tables set the limit to 5: four wrong taps count, the fifth opens the offer.
    for (int i = 1; i <= 5; ++i) {
        player.Send("tap-candidate " + std::to_string(wrong) + "\n");
        const Board after = player.Look();
        EXPECT_EQ(after.cells.at(cell).state, "wrong");
        EXPECT_EQ(after.head.at("wrong"), std::to_string(i % 5));
        player.Send("tap-cell " + std::to_string(cell) + "\n");   // taken back for the next try
    }
    player.Send("frames 5\n");
    ASSERT_TRUE(Has(player.Screens(), "screen QuestionReplaceUI 17 open"));

    // Declining keeps the board; the next wrong tap counts from 1.
    player.Send("press QuestionReplaceUI 0\nframes 5\n");
    EXPECT_FALSE(Has(player.Screens(), "QuestionReplaceUI"));
    player.Send("tap-candidate " + std::to_string(wrong) + "\n");
    EXPECT_EQ(player.Look().head.at("wrong"), "1");
    for (int i = 0; i < 4; ++i)
        player.Send("tap-cell " + std::to_string(cell) + "\ntap-candidate " + std::to_string(wrong) + "\n");
    player.Send("frames 5\n");
    ASSERT_TRUE(Has(player.Screens(), "screen QuestionReplaceUI 17 open"));

    player.Send("press QuestionReplaceUI 1\nframes 10\n");
    const std::string screens = player.Screens();
    EXPECT_FALSE(Has(screens, "QuestionReplaceUI")) << screens;
    const Board replaced = player.Look();
    EXPECT_EQ(replaced.head.at("question").rfind("alt:", 0), 0u) << replaced.head.at("question");
    EXPECT_EQ(replaced.head.at("level"), "2");
    EXPECT_TRUE(replaced.Used().empty());
    const ProcessResult end = player.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_TRUE(Has(end.err, "eventId=MissionReplace")) << end.err;

    const auto mission = Record(data, "Question");
    EXPECT_EQ("alt:" + std::to_string(mission["AlterId"].get<int>()), replaced.head.at("question"));
    EXPECT_TRUE(mission["AnswerStateDict"].empty());
}

TEST(Board, AHalfDoneBoardOpensTheSameInTheNextRun) {
    TempDir data;
    StoreMission(data, 40);   // four blanks in the shipped tables
    const Board fresh = ParseLastBoard(Play(data, kToBoard + "dump board\n").out);
    ASSERT_GE(fresh.tray.size(), 3u);
    // One blank filled rightly, another (selected by a tap) wrongly.
    const int right = std::stoi(fresh.Cursor());
    const int wrong = fresh.tray.at(0).home != right ? fresh.tray.at(0).home : fresh.tray.at(1).home;
    int misfit = -1;   // a candidate wrong for that cell, other than the one the first tap uses
    for (const Slot& s : fresh.tray)
        if (s.home != right && s.word != fresh.cells.at(wrong).word) misfit = s.home;
    ASSERT_GE(misfit, 0) << fresh.States();
    const Board half = ParseLastBoard(
        Play(data, kToBoard + "tap-candidate " + std::to_string(fresh.RightCandidate(right)) + "\ntap-cell " +
                       std::to_string(wrong) + "\ntap-candidate " + std::to_string(misfit) +
                       "\ndump board\n")
            .out);
    ASSERT_EQ(half.cells.at(right).state, "right") << half.States();
    ASSERT_EQ(half.cells.at(wrong).state, "wrong") << half.States();

    const Board again = ParseLastBoard(Play(data, kToBoard + "dump board\n").out);
    EXPECT_EQ(again.States(), half.States());
    EXPECT_EQ(again.Used(), half.Used());
    EXPECT_EQ(again.head.at("question"), half.head.at("question"));
}

namespace {

// The tray slot by slot: each slot's home cell and character.
std::vector<std::string> TrayOrder(const Board& board) {
    std::vector<std::string> order;
    for (const Slot& s : board.tray) order.push_back(std::to_string(s.home) + s.word);
    return order;
}

// A run as Play's, with another seed for the tray's draw.
ProcessResult PlaySeeded(const TempDir& data, const std::string& seed, const std::string& script) {
    std::vector<std::string> args = Args(data);
    *(std::find(args.begin(), args.end(), "--seed") + 1) = seed;
    ProcessResult run = RunQuillfen(args, script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run;
}

} // namespace

TEST(Board, AHalfDoneBoardKeepsItsTrayOrderInTheNextRunWhateverTheDraw) {
    TempDir data, other;
    StoreMission(data, 40);   // four blanks in the shipped tables
    StoreMission(other, 40);
    const Board fresh = ParseLastBoard(PlaySeeded(data, "7", kToBoard + "dump board\n").out);
    // Another seed draws another order for a board without a kept one.
    ASSERT_NE(TrayOrder(ParseLastBoard(PlaySeeded(other, "8", kToBoard + "dump board\n").out)), TrayOrder(fresh));
    const int right = std::stoi(fresh.Cursor());
    const Board half = ParseLastBoard(
        PlaySeeded(data, "7", kToBoard + "tap-candidate " + std::to_string(fresh.RightCandidate(right)) + "\ndump board\n").out);
    ASSERT_EQ(half.cells.at(right).state, "right") << half.States();
    EXPECT_EQ(TrayOrder(half), TrayOrder(fresh));

    auto run = PlaySeeded(data, "8", kToBoard + "dump board\n");
    const Board again = ParseLastBoard(run.out);
    EXPECT_EQ(TrayOrder(again), TrayOrder(fresh));
    EXPECT_EQ(again.Used(), half.Used());
    EXPECT_EQ(again.States(), half.States());
    EXPECT_FALSE(Has(run.err, "tray order")) << run.err;
}

TEST(Board, ADamagedTrayOrderIsLeftWithAWarningAndTheBoardOpensWithTheTrayDrawnAsWithoutOne) {
    // Orders level 40's tray cannot take, and a list of the wrong type.
    for (const std::string order : {"[99]", "[1,1,1,1]", "[-3]", R"("1,2")"}) {
        TempDir data, plain;
        StoreMission(data, 40, 0, R"({},"TrayOrder":)" + order);
        StoreMission(plain, 40);
        auto run = Play(data, kToBoard + "dump board\n");
        const Board board = ParseLastBoard(run.out);
        EXPECT_EQ(TrayOrder(board), TrayOrder(ParseLastBoard(Play(plain, kToBoard + "dump board\n").out))) << order;
        EXPECT_TRUE(Has(run.err, "W ") && (Has(run.err, "\"TrayOrder\"") || Has(run.err, "kept tray order")))
            << order << run.err;
        EXPECT_NE(board.Cursor(), "none") << order;
    }
}

TEST(Board, ACandidateTakenBackAndPutIntoAnotherCellIsNotShownAgainWhenTheFirstCellIsFilled) {
    TempDir data;
    StoreMission(data, 40);   // four blanks in the shipped tables
    const Board fresh = ParseLastBoard(Play(data, kToBoard + "dump board\n").out);
    ASSERT_GE(fresh.tray.size(), 3u);
    // b wrongly into A, taken back, b wrongly into C, then another candidate x into A.
    const int a = std::stoi(fresh.Cursor());
    int b = -1, c = -1, x = -1;
    for (const Slot& s : fresh.tray)
        if (s.home != a && b < 0) b = s.home;
    for (const Slot& s : fresh.tray)
        if (s.home != a && s.home != b && c < 0) c = s.home;
    for (const Slot& s : fresh.tray)
        if (s.home != b && x < 0) x = s.home;
    ASSERT_TRUE(fresh.cells.at(b).word != fresh.cells.at(a).word && fresh.cells.at(b).word != fresh.cells.at(c).word)
        << fresh.States();
    const auto tap = [](const char* what, int i) { return std::string(what) + " " + std::to_string(i) + "\n"; };
    auto run = Play(data, kToBoard + tap("tap-cell", a) + tap("tap-candidate", b) + tap("tap-cell", a) +
                              tap("tap-cell", c) + tap("tap-candidate", b) + tap("tap-cell", a) +
                              tap("tap-candidate", x) + "dump board\n" + tap("tap-candidate", b) + "dump board\n");
    const Board after = ParseLastBoard(run.out);
    EXPECT_EQ(after.cells.at(c).state, "wrong");
    EXPECT_EQ(after.cells.at(c).word, fresh.cells.at(b).word);
    EXPECT_EQ(after.Used().count(b), 1u) << after.States();
    EXPECT_TRUE(Has(run.err, "tap-candidate " + std::to_string(b) + ": no candidate")) << run.err;
    EXPECT_EQ(Record(data, "Question")["AnswerStateDict"][std::to_string(c)], b);
}

TEST(Board, EveryBlankFilledWithTwoCharactersSwappedIsNotWonUntilTheyAreSetRight) {
    TempDir data;
    StoreMission(data, 40);   // four blanks in the shipped tables
    const Board fresh = ParseLastBoard(Play(data, kToBoard + "dump board\n").out);
    std::vector<int> blanks;
    for (std::size_t i = 0; i < fresh.cells.size(); ++i)
        if (fresh.cells[i].state == "blank") blanks.push_back(static_cast<int>(i));
    ASSERT_EQ(blanks.size(), fresh.tray.size()) << fresh.States();
    ASSERT_GE(blanks.size(), 3u) << fresh.States();
    // Cells a and b get each other's characters, then every other blank its own, the last of them
    // filling the board's last blank.
    const int a = blanks[0];
    int b = -1;
    for (int cell : blanks)
        if (b < 0 && fresh.cells.at(cell).word != fresh.cells.at(a).word) b = cell;
    ASSERT_GE(b, 0) << fresh.States();
    const auto tap = [](const char* what, int i) { return std::string(what) + " " + std::to_string(i) + "\n"; };
    std::string script = kToBoard + tap("tap-cell", a) + tap("tap-candidate", b) + tap("tap-cell", b) + tap("tap-candidate", a);
    for (int cell : blanks)
        if (cell != a && cell != b) script += tap("tap-cell", cell) + tap("tap-candidate", cell);
    script += "frames 10\ndump board\ndump screens\ndump store\n";
    // Each taken back and set right: the last right placement now wins.
    script += tap("tap-cell", a) + tap("tap-cell", b) + tap("tap-candidate", b) + tap("tap-cell", a) +
              tap("tap-candidate", a) + "frames 10\ndump screens\n";
    auto run = Play(data, script);

    const std::string filled = run.out.substr(0, run.out.find("\n{"));
    const Board full = ParseLastBoard(filled);
    for (int cell : blanks) EXPECT_EQ(full.cells.at(cell).state, cell == a || cell == b ? "wrong" : "right") << full.States();
    EXPECT_EQ(full.Cursor(), std::to_string(std::min(a, b)));
    EXPECT_TRUE(Has(filled, "screen GameUI 11 open")) << filled;
    EXPECT_FALSE(Has(filled, "ResultUI")) << filled;
    const std::string store = run.out.substr(filled.size() + 1, run.out.find('\n', filled.size() + 1) - filled.size() - 1);
    EXPECT_EQ(nlohmann::json::parse(nlohmann::json::parse(store)["Question"].get<std::string>())["CurrentLevel"], 40);

    const std::string fixed = run.out.substr(filled.size());
    EXPECT_TRUE(Has(fixed, "screen ResultUI 16 open")) << fixed;
    EXPECT_EQ(Record(data, "Question")["CurrentLevel"], 41);
}

TEST(Board, ASavedStateNamingCellsOrCandidatesTheQuestionLacksIsLeftOutAndTheBoardOpens) {
    TempDir data;
    StoreMission(data, 2, 0, R"({"99":0,"x":1,"0":77})");
    auto run = Play(data, kToBoard + "dump board\npress GameUI 0\nframes 10\ndump screens\n");
    const Board board = ParseLastBoard(run.out);
    ASSERT_FALSE(board.cells.empty());
    EXPECT_TRUE(board.Used().empty());
    EXPECT_NE(board.Cursor(), "none");
    for (const char* entry : {"answer state 99:0", "answer state x:1", "answer state 0:77"})
        EXPECT_TRUE(Has(run.err, entry)) << entry << "\n" << run.err;
    EXPECT_TRUE(Has(run.out, "screen HomeUI 10 open")) << run.out;
}

TEST(Board, ABadlyFormedQuestionShowsNoBoardAndTheHomeButtonStillLeadsHome) {
    TempDir data;
    TempDir overlay;
    // A table whose only question names a blank past its cells.
    WriteFile(overlay.Path() / "TableDatas" / "TableQuestionMain.json",
              R"([{"Id":1,"Posx":[0,1,2],"Posy":[0,0,0],"Word":["一","二","三"],"Answer":[0,5]}])");
    StoreMission(data, 2);
    std::vector<std::string> args = Args(data);
    args.insert(args.begin(), {"--resources", overlay.Str()});
    auto run = RunQuillfen(args, kToBoard + "dump board\ntap-candidate 0\npress GameUI 0\nframes 10\ndump screens\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "表配错了")) << run.err;
    EXPECT_TRUE(Has(run.out, "board level=2 question=main:1 wrong=0 cursor=none\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "cell ")) << run.out;
    EXPECT_TRUE(Has(run.err, "tap-candidate 0: no candidate")) << run.err;
    EXPECT_TRUE(Has(run.out, "screen HomeUI 10 open")) << run.out;
}

namespace {

// The key of the number row (tray slots 0 to 5) or of the row from Q (6 to 11) for the tray slot of
// the shown candidate whose home is cell `home`, as the shipped tray lays its twelve slots out.
std::string TrayKey(const Board& board, int home) {
    for (std::size_t k = 0; k < board.tray.size(); ++k)
        if (board.tray[k].home == home) return k < 6 ? std::string(1, static_cast<char>('1' + k)) : std::string(1, "QWERTY"[k - 6]);
    ADD_FAILURE() << "no tray slot holds the candidate of cell " << home;
    return "Return";
}

} // namespace

TEST(Board, LevelOneIsPlayedByKeysAloneFromTheHomeScreenThroughTheHelpToTheResultAndOn) {
    TempDir data;
    PipePlayer player(Args(data));
    // The start button is where the home screen's focus starts.
    player.Send("frames 60\nkey Tab\nkey Return\nframes 10\n");
    ASSERT_TRUE(Has(player.Screens(), "screen GameHelpUI 18 open")) << player.Screens();
    // Shift+Tab starts at the last button, the next page's; left to the previous page's and back.
    player.Send("key Shift+Tab\nkey Left\nkey Right\nkey Return\nwait 1\n");
    player.Send("key Escape\nframes 5\n");                       // the back key closes the help
    std::string screens = player.Screens();
    ASSERT_FALSE(Has(screens, "GameHelpUI")) << screens;
    ASSERT_TRUE(Has(screens, "screen GameUI 11 open")) << screens;

    Board board = player.Look();
    ASSERT_EQ(board.head.at("level"), "1");
    const int first = std::stoi(board.Cursor());
    // A wrong candidate by its key, taken back with BackSpace.
    const int wrong = board.WrongCandidate(first);
    ASSERT_GE(wrong, 0) << board.States();
    player.Send("key " + TrayKey(board, wrong) + "\n");
    board = player.Look();
    EXPECT_EQ(board.cells.at(first).state, "wrong") << board.States();
    EXPECT_EQ(board.head.at("wrong"), "1");
    player.Send("key BackSpace\n");
    board = player.Look();
    EXPECT_EQ(board.cells.at(first).state, "blank") << board.States();
    EXPECT_TRUE(board.Used().empty());
    // Tab to the next open cell and back: the cursor goes round the blanks in board order.
    player.Send("key Tab\n");
    const std::string next = player.Look().Cursor();
    EXPECT_NE(next, std::to_string(first));
    player.Send("key Shift+Tab\n");
    EXPECT_EQ(player.Look().Cursor(), std::to_string(first));

    // Every blank filled rightly by its candidate's key, as the cursor asks for them.
    int keys = 0;
    for (board = player.Look(); !board.none && board.Cursor() != "none" && keys < 40; board = player.Look(), ++keys) {
        const int home = board.RightCandidate(std::stoi(board.Cursor()));
        ASSERT_GE(home, 0) << board.States();
        player.Send("key " + TrayKey(board, home) + "\n");
    }
    EXPECT_GT(keys, 0);
    player.Send("frames 10\n");
    screens = player.Screens();
    ASSERT_TRUE(Has(screens, "screen ResultUI 16 open")) << screens;
    EXPECT_EQ(Record(data, "Question")["CurrentLevel"], 2);

    // The result screen's focus starts at its next button: on to level 2's board.
    player.Send("key Tab\nkey Return\nframes 10\n");
    screens = player.Screens();
    EXPECT_FALSE(Has(screens, "ResultUI")) << screens;
    const Board level2 = player.Look();
    ASSERT_FALSE(level2.none) << screens;
    EXPECT_EQ(level2.head.at("level"), "2");

    const ProcessResult end = player.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_TRUE(Has(end.err, "ZZ[GameHelpUI]: TurnToPage; index=1")) << end.err;
    EXPECT_FALSE(Has(end.err, "nothing took it")) << "every key did something\n" << end.err;
    EXPECT_TRUE(Has(end.err, "eventId=MissionFinish")) << end.err;
}

TEST(Board, AKeyThatFallsOnNothingIsAWarningAndTheGameGoesOn) {
    TempDir data;
    // No focus yet on the home screen: Return presses nothing; no board: a tray key picks nothing.
    auto run = Play(data, "frames 60\nkey Return\nkey 5\ndump screens\nkey Tab\nkey Return\nframes 10\ndump screens\n");
    EXPECT_TRUE(Has(run.err, "key Return: nothing took it")) << run.err;
    EXPECT_TRUE(Has(run.err, "key 5: nothing took it")) << run.err;
    const std::string first = run.out.substr(0, run.out.find("screen GlobalClickEffectUI", 1));
    EXPECT_TRUE(Has(first, "screen HomeUI 10 open")) << run.out;
    EXPECT_TRUE(Has(run.out, "screen GameHelpUI 18 open")) << "then Tab and Return start the level\n" << run.out;
}

TEST(Board, AHintRevealsTheCursorCellForPowerOnceAndTheCellIsStillRightInTheNextRun) {
    TempDir data;
    StoreMission(data, 40);   // four blanks in the shipped tables
    PipePlayer player(Args(data));
    player.Send(kToBoard);
    const Board before = player.Look();
    ASSERT_FALSE(before.none);
    const int cell = std::stoi(before.Cursor());
    player.Send("press GameUI 3\n");   // the hint button
    const Board after = player.Look();
    EXPECT_EQ(after.cells.at(cell).state, "right") << after.States();
    EXPECT_NE(after.Cursor(), before.Cursor());
    EXPECT_EQ(after.Used().size(), 1u);
    EXPECT_EQ(after.head.at("wrong"), "0");
    const ProcessResult end = player.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
    // The shipped tables: 30 power at the start, a hint costs 3; no video was asked for.
    EXPECT_EQ(Record(data, "Power")["Num"], 27);
    EXPECT_FALSE(Has(end.err, "type=20001")) << end.err;
    EXPECT_EQ(Record(data, "Question")["AnswerStateDict"].size(), 1u);

    const Board again = ParseLastBoard(Play(data, kToBoard + "dump board\n").out);
    EXPECT_EQ(again.cells.at(cell).state, "right") << again.States();
    EXPECT_EQ(again.States(), after.States());
    EXPECT_EQ(Record(data, "Power")["Num"], 27) << "paid once, in the first run only";
}

TEST(Board, WithPowerShortOfAHintTheHintComesWithAVideoAndCostsNoPower) {
    TempDir data;
    StoreMission(data, 40);
    const long long now = Quillfen::Engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0});
    WriteFile(RecordPath(data, "Power"), R"({"Num":4,"LastRecoveryTicks":)" + std::to_string(now) + "}");
    // Without a host the video's reward comes at once.
    const ProcessResult run = Play(data, kToBoard + "dump board\ndump store\npress GameUI 3\nframes 2\ndump board\n");
    const Board before = ParseLastBoard(run.out.substr(0, run.out.find("\n{")));
    const Board after = ParseLastBoard(run.out);
    const int cell = std::stoi(before.Cursor());
    EXPECT_EQ(after.cells.at(cell).state, "right") << after.States();
    EXPECT_TRUE(Has(run.err, "type=20001")) << run.err;
    EXPECT_EQ(Record(data, "Power")["Num"], 4);
}
