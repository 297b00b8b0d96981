/*
 * Lets a script tap the puzzle board and read the game's state as plain text lines. AddTo()
 * registers the commands: the taps look up a button on the open board and hand it to the target to
 * be pressed in a coming frame, while most dumps first drain the storage writer and then print
 * from the managers or the open screen. A tap with no board open is a script error, whereas dump
 * board answers that case with a line of its own. The dumps change nothing on the board, so a
 * script can mix them freely with taps.
 */
#include "runner/BoardCommands.h"


#include "engine/Button.h"
#include "engine/EngineLog.h"
#include "engine/Clipboard.h"
#include "game/DailyManager.h"
#include "game/LevelStarsManager.h"
#include "game/MissionManager.h"
#include "game/StarRule.h"
#include "game/StatsManager.h"
#include "runner/ScriptError.h"
#include "screens/GameUI.h"
#include "screens/StatsFigures.h"
#include "storage/StorageWriter.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace Quillfen::Runner {

namespace {

// Solid and Candidate leave the switch and share "fixed". There is no default case, so a compiler
// can warn when PieceState gains a value that has no word here.
const char* CellWord(PieceState state) {
    switch (state) {
    case PieceState::AnsBlank: return "blank";
    case PieceState::AnsRight: return "right";
    case PieceState::AnsWrong: return "wrong";
    case PieceState::Solid:
    case PieceState::Candidate: break;
    }
    return "fixed";
}

// For commands that make no sense without a board: the error names the command, and the caller
// gets a reference it need not check.
GameUI& NeedBoard(const ScriptLine& line) {
    GameUI* board = BoardCommands::OpenBoard();
    if (!board) throw ScriptError(line.command + ": no board is open");
    return *board;
}

} // namespace

// The cast gives null both when no such screen is open and when the screen found is not a GameUI,
// so callers have one case to test.
GameUI* BoardCommands::OpenBoard() { return dynamic_cast<GameUI*>(UIManager::FindOpenScreen("GameUI")); }

void BoardCommands::DumpBoard(const GameUI* ui, std::ostream& out) {
    if (!ui) {
        out << "board none\n";
        return;
    }
    const GameBoard& board = ui->Board();
    const std::optional<std::int32_t> cursor = board.Cursor();
    out << "board level=" << ui->Level() << " question=" << board.QuestionName() << " wrong=" << board.WrongCount()
        << " cursor=" << (cursor ? std::to_string(*cursor) : std::string("none")) << '\n';
    const std::vector<BoardPiece>& cells = board.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const BoardPiece& cell = cells[i];
        // A wrong cell shows what the player put in; the others show the target character. A blank
        // cell therefore prints its answer, which lets a script work out the right candidate.
        const std::string& word = cell.State == PieceState::AnsWrong ? cell.FilledWordStr : cell.TargetWordStr;
        out << "cell " << i << ' ' << cell.PosX << ' ' << cell.PosY << ' ' << word << ' ' << CellWord(cell.State)
            << '\n';
    }
    const std::vector<BoardPiece>& tray = board.Tray();
    // A decoy has no home cell.
    for (std::size_t k = 0; k < tray.size(); ++k)
        out << "tray " << k << ' ' << (tray[k].IsDecoy ? std::string("-") : std::to_string(tray[k].TargetIndex)) << ' '
            << tray[k].TargetWordStr << ' ' << (tray[k].Shown ? "shown" : "used") << '\n';
}

void BoardCommands::DumpStars(std::ostream& out) {
    const MissionManager& mission = MissionManager::Instance();
    const LevelStarsManager& stars = LevelStarsManager::Instance();
    const std::int32_t current = mission.CurrentLevel();
    // The current level is the first one not yet passed, so the passed count is one less: at level
    // 8 this prints passed=7.
    out << "stars total=" << stars.TotalStarsBefore(current) << " passed=" << current - 1 << '\n';
    const std::int32_t wrong = mission.WrongPlacedNum(), hints = mission.HintUsedNum();
    // The stars are worked out afresh from the two counts, so this figure can change from one dump
    // to the next while the board is in play.
    out << "play level=" << mission.LevelInPlay() << " replay=" << (mission.ReplayingLevel() ? "yes" : "no")
        << " wrong-placements=" << wrong << " hints=" << hints << " earns=" << StarRule::Earned(wrong, hints) << '\n';
    // Only the levels with stars kept: a record's entries, never one line per level passed.
    std::vector<std::pair<std::int32_t, std::int32_t>> kept;
    // Keys that LevelOf() cannot read as a level are skipped, and so are the current level and
    // those after it: with current 8, levels 1 to 7 can be listed.
    for (const auto& [key, best] : stars.Data().StarsDict)
        if (const std::optional<std::int32_t> level = LevelStarsManager::LevelOf(key); level && *level < current)
            kept.emplace_back(*level, best);
    // Sorted by level number, so the output does not depend on the order of the dictionary's keys.
    std::sort(kept.begin(), kept.end());
    for (const auto& [level, best] : kept) out << "level " << level << ' ' << best << '\n';
}

void BoardCommands::DumpStats(std::ostream& out) {
    const StatsFigures f = StatsFigures::Gather();
    out << "stats passed=" << f.levelsPassed << " daily=" << f.dailySolved << " streak=" << f.currentStreak
        << " best-streak=" << f.bestStreak << " stars=" << f.stars << " hints=" << f.hints
        << " wrong-placements=" << f.wrongPlacements << " wins=" << f.boardsWon << '\n';
    // The times are missing when there is nothing to average, so both figures are tested before
    // they are read and print "none".
    out << "times count=" << f.recent.size() << " average=" << (f.times ? std::to_string(f.times->average) : "none")
        << " best=" << (f.times ? std::to_string(f.times->best) : "none") << '\n';
    const MissionManager& mission = MissionManager::Instance();
    const bool replay = mission.ReplayingLevel().has_value();
    char seconds[32];
    // Formatted into a buffer of its own, so the stream's number format stays as it was: 75.5
    // seconds prints as 75.50. The same replay flag selects the clock and appears in the line.
    std::snprintf(seconds, sizeof seconds, "%.2f", StatsManager::Instance().BoardSeconds(mission.LevelInPlay(), replay));
    out << "clock level=" << mission.LevelInPlay() << " replay=" << (replay ? "yes" : "no") << " seconds=" << seconds << '\n';
    for (const StatsWindow::Play& play : f.recent)
        out << "win " << play.win << " level=" << play.level << " seconds=" << play.seconds << '\n';
}

void BoardCommands::DumpDaily(std::ostream& out) {
    DailyManager& daily = DailyManager::Instance();
    const DailyManager::Streaks streaks = daily.CurrentStreaks();
    // Read once, so that the date printed, the board looked up and the won-today answer all speak
    // of the same day.
    const DailyDate today = DailyManager::Today();
    const QuestionDailyTableDataItem* board = MissionManager::Instance().GetDailyQuestion(today);
    // With no daily board for today the reference is built with Id 0, so the line keeps its board
    // field instead of failing.
    out << "daily today=" << today.Text() << " board=" << QuestionRef::Daily(board ? board->Id : 0).Name()
        << " won-today=" << (daily.IsSolved(today) ? "yes" : "no") << " streak=" << streaks.current
        << " best=" << streaks.best << " won=" << daily.SolvedCount() << '\n';
    // Asked for separately from today, as the board in play may belong to another date or there
    // may be none.
    const std::optional<DailyDate> playing = MissionManager::Instance().DailyInPlay();
    out << "play " << (playing ? playing->Text() : std::string("none")) << '\n';
    // The record's dates, already in date order.
    for (const auto& [date, stars] : daily.Data().SolvedDict)
        out << "date " << date << ' ' << stars << ' ' << (daily.Data().OnDayDict.contains(date) ? "on-day" : "late") << '\n';
}

// The tap handlers keep a reference to the target, so it has to outlive the driver's use of these
// commands. The dump handlers capture nothing.
void BoardCommands::AddTo(ScriptDriver& driver, GameScriptTarget& target) {
    driver.AddCommand("tap-cell", [&target](const ScriptLine& line, std::ostream&) {
        ScriptDriver::ExpectArgs(line, 1, "a cell index: tap-cell I");
        // Parsed before the board is looked up, so a malformed number is reported even when no
        // board is open.
        const int index = ScriptDriver::ParseInt(line, line.args[0]);
        GameUI& board = NeedBoard(line);
        PieceItem* cell = board.CellItem(index);
        // An unknown cell is an error in the script and throws, unlike a missing tray candidate
        // below. The size is cast to int before the subtraction: 24 cells give "0 to 23", and an
        // empty board gives -1 rather than a huge unsigned number.
        if (!cell) throw ScriptError("the board has no cell " + line.args[0] + " (cells 0 to " +
                                     std::to_string(static_cast<int>(board.Board().Cells().size()) - 1) + ")");
        Engine::Button* button = cell->Object().GetComponent<Engine::Button>();
        if (!button) throw ScriptError("cell " + line.args[0] + " has no button");
        target.PressInNextFrame(*button, "tap-cell " + line.args[0]);
    });
    driver.AddCommand("tap-candidate", [&target](const ScriptLine& line, std::ostream&) {
        ScriptDriver::ExpectArgs(line, 1, "the home cell of a tray candidate: tap-candidate I");
        const int home = ScriptDriver::ParseInt(line, line.args[0]);
        // The number is the candidate's home cell, not its place in the tray. No board still
        // throws; a missing candidate and one without a button both end in the warning.
        PieceItem* candidate = NeedBoard(line).CandidateItem(home);
        Engine::Button* button = candidate ? candidate->Object().GetComponent<Engine::Button>() : nullptr;
        if (!button) {
            // A program playing through a pipe may tap a used candidate: it learns, the game goes on.
            Engine::EngineLog::Warning("tap-candidate " + line.args[0] + ": no candidate of cell " + line.args[0] +
                                       " is shown in the tray; nothing happens");
            return;
        }
        target.PressInNextFrame(*button, "tap-candidate " + line.args[0]);
    });
    driver.AddCommand("tap-slot", [&target](const ScriptLine& line, std::ostream&) {
        ScriptDriver::ExpectArgs(line, 1, "a tray slot: tap-slot N");
        const int slot = ScriptDriver::ParseInt(line, line.args[0]);
        GameUI& board = NeedBoard(line);
        // The sign is tested before the cast, since -1 as std::size_t would become a huge index.
        // The slot is the number dump board prints after "tray", which a decoy has too, though it
        // has no home cell.
        PieceItem* candidate = slot >= 0 ? board.SlotItem(static_cast<std::size_t>(slot)) : nullptr;
        Engine::Button* button = candidate ? candidate->Object().GetComponent<Engine::Button>() : nullptr;
        if (!button) {
            // As for tap-candidate: a program on a pipe may tap a used or empty slot and go on.
            Engine::EngineLog::Warning("tap-slot " + line.args[0] + ": the tray shows no candidate in slot " +
                                       line.args[0] + " (slots 0 to " +
                                       std::to_string(static_cast<int>(board.Board().Tray().size()) - 1) +
                                       " in use); nothing happens");
            return;
        }
        target.PressInNextFrame(*button, "tap-slot " + line.args[0]);
    });
    driver.AddCommand("dump board", [](const ScriptLine& line, std::ostream& out) {
        ScriptDriver::ExpectArgs(line, 0, "nothing after it");
        StorageWriter::Drain();   // what an answer shows as placed is on disk
        // A missing board is passed on as null on purpose: DumpBoard() prints "board none", so a
        // script can ask whether a board is open without being stopped.
        DumpBoard(OpenBoard(), out);
    });
    driver.AddCommand("dump stars", [](const ScriptLine& line, std::ostream& out) {
        ScriptDriver::ExpectArgs(line, 0, "nothing after it");
        StorageWriter::Drain();   // what an answer shows as won is on disk
        DumpStars(out);
    });
    driver.AddCommand("dump stats", [](const ScriptLine& line, std::ostream& out) {
        ScriptDriver::ExpectArgs(line, 0, "nothing after it");
        StorageWriter::Drain();   // what an answer shows as counted is on disk
        DumpStats(out);
    });
    driver.AddCommand("dump daily", [](const ScriptLine& line, std::ostream& out) {
        ScriptDriver::ExpectArgs(line, 0, "nothing after it");
        StorageWriter::Drain();   // what an answer shows as won is on disk
        DumpDaily(out);
    });
    driver.AddCommand("dump clipboard", [](const ScriptLine& line, std::ostream& out) {
        ScriptDriver::ExpectArgs(line, 0, "nothing after it");
        // No drain here: the text comes from the clipboard, not from a stored record. An empty
        // text prints as "none".
        const std::string& text = Engine::Clipboard::Text();
        out << "clipboard " << (text.empty() ? std::string("none") : text) << '\n';
    });
}

} // namespace Quillfen::Runner
