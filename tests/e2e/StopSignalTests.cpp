// SIGTERM, SIGINT and SIGHUP end a run as `quit` does, wherever they find it: during the boot,
// while the script waits for a line, inside a long wait with saves going on, in the middle of a
// board's taps, and twice in a row. Every time the status is 0, each record reads and fits its
// class, no temporary is left and the folder's lock is free again.
#include "foundation/TimerStorageData.h"
#include "game/MissionStoData.h"
#include "game/PowerStoData.h"
#include "game/UpgradeStoData.h"
#include "host/RedStoData.h"
#include "runner/GameStart.h"
#include "storage/LocalStorageKeys.h"
#include "storage/SettingStoData.h"
#include "engine/StopSignals.h"
#include "support/BoardDump.h"
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace Quillfen;
using namespace Quillfen::Test;
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

const std::string kToBoard = "frames 60\npress HomeUI 0\nframes 10\npress GameHelpUI 0\nframes 5\n";

std::vector<std::string> Args(const TempDir& data) {
    std::vector<std::string> args = ScriptedRunArgs(data);
    // Whole-second frames: the play-time record is saved every few frames.
    args.insert(args.end(), {"--host", "local", "--dt", "1"});
    return args;
}

template <class T>
std::string Misfit(const std::string& text) {
    try {
        const Json j = Json::parse(text);
        if (!j.is_object()) return "not a JSON object";
        (void)j.get<T>();
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

// What is wrong on disk after the run: a temporary, a record that does not fit its class.
std::vector<std::string> Problems(const TempDir& data) {
    static const std::map<std::string, std::function<std::string(const std::string&)>> classes = {
        {LocalStorageKeys::TimerPrefKey, Misfit<TimerStorageData>}, {LocalStorageKeys::SettingStoKey, Misfit<SettingStoData>},
        {LocalStorageKeys::PowerStoKey, Misfit<PowerStoData>},      {LocalStorageKeys::QuestionStoKey, Misfit<MissionStoData>},
        {LocalStorageKeys::UpgradeStoKey, Misfit<UpgradeStoData>},  {LocalStorageKeys::RedStoKey, Misfit<RedStoData>},
    };
    std::vector<std::string> problems;
    for (const auto& entry : fs::recursive_directory_iterator(data.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp")) problems.push_back("a temporary: " + entry.path().string());
        if (name == ".commit") problems.push_back("a win's journal left: " + entry.path().string());
        const auto found = classes.find(name);
        if (found == classes.end() || !entry.is_regular_file()) continue;
        if (std::string why = found->second(ReadFile(entry.path())); !why.empty())
            problems.push_back(name + ": " + why);
    }
    // Nobody claims a level-pass red packet here: each level passed banked one, in the win's save.
    const fs::path question = RecordPath(data, LocalStorageKeys::QuestionStoKey);
    const fs::path red = RecordPath(data, LocalStorageKeys::RedStoKey);
    if (problems.empty() && fs::exists(question)) {
        const int passed = Json::parse(ReadFile(question))["CurrentLevel"].get<int>() - 1;
        const int banked = fs::exists(red) ? Json::parse(ReadFile(red))["MissionRpNum"].get<int>() : 0;
        if (banked != passed)
            problems.push_back(std::to_string(passed) + " levels passed, " + std::to_string(banked) + " banked");
    }
    return problems;
}

long long PlayTicks(const TempDir& data) {
    const fs::path file = RecordPath(data, LocalStorageKeys::TimerPrefKey);
    if (!fs::exists(file)) return 0;
    try {
        return Json::parse(ReadFile(file))["TotalTicks"].get<long long>();
    } catch (const std::exception&) {
        return 0;   // read between a rename and nothing: the next read sees the record
    }
}

// Brings the game to a point; the signal comes as soon as it returns.
struct Point {
    const char* name;
    std::function<void(PipePlayer&, const TempDir&)> reach;
};
void PrintTo(const Point& p, std::ostream* os) { *os << p.name; }

const Point kPoints[] = {
    {"DuringTheBoot",
     [](PipePlayer& game, const TempDir&) {
         // The login has run; the loading screens are still on their way home.
         game.Send("frames 4\n");
         EXPECT_EQ(game.Screens().find("HomeUI"), std::string::npos);
     }},
    {"WhileTheScriptWaitsForALine",
     [](PipePlayer& game, const TempDir&) {
         game.Send("frames 600\n");
         EXPECT_NE(game.Screens().find("screen HomeUI 10 open"), std::string::npos);
     }},
    {"InALongWaitWithSavesGoingOn",
     [](PipePlayer& game, const TempDir& data) {
         game.Send("frames 600\n");
         game.Screens();
         const long long before = PlayTicks(data);
         game.Send("wait 5000000\n");
         // Until the wait has saved the play time anew, read after read.
         for (int reads = 0; PlayTicks(data) <= before && reads < 20000; ++reads)
             std::this_thread::sleep_for(std::chrono::milliseconds(1));
         EXPECT_GT(PlayTicks(data), before);
     }},
    {"InTheMiddleOfABoardsTaps",
     [](PipePlayer& game, const TempDir&) {
         game.Send(kToBoard);
         const Board board = game.Look();
         ASSERT_FALSE(board.none);
         // The right candidate of every blank, sent at once: each one a frame and a save.
         std::string taps;
         for (const Slot& slot : board.tray) taps += "tap-candidate " + std::to_string(slot.home) + "\nframes 2\n";
         game.Send(taps + taps);
     }},
    {"OnTheWinningTap",
     [](PipePlayer& game, const TempDir&) {
         // Every blank but the last filled right; the last tap, the win's one save of three records
         // through its journal, is on its way when the signal comes.
         game.Send(kToBoard);
         Board board = game.Look();
         ASSERT_FALSE(board.none);
         for (;;) {
             const int cell = std::stoi(board.Cursor());
             int blanks = 0;
             for (const Cell& c : board.cells) blanks += c.state == "blank" ? 1 : 0;
             game.Send("tap-candidate " + std::to_string(board.RightCandidate(cell)) + "\n");
             if (blanks == 1) break;
             board = game.Look();
         }
     }},
};

class StopSignal : public ::testing::TestWithParam<Point> {};

TEST_P(StopSignal, EndsTheRunAsQuitDoesWithTheRecordsWholeAndNoTemporaryLeft) {
    const Point& point = GetParam();
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (const std::vector<int>& signals : std::vector<std::vector<int>>{{SIGTERM}, {SIGINT}, {SIGHUP}, {SIGTERM, SIGINT}}) {
            const std::string name = Engine::StopSignals::Name(signals.front());
            SCOPED_TRACE(name + (signals.size() > 1 ? " twice" : "") + ", attempt " + std::to_string(attempt));
            TempDir data;
            PipePlayer game(Args(data));
            point.reach(game, data);
            for (int signal : signals) game.Kill(signal);
            const ProcessResult end = game.AwaitExit();
            EXPECT_EQ(end.exitCode, 0) << end.err;
            // Two signals at once come in the kernel's order: either may be the one named.
            bool named = false;
            for (int signal : signals)
                named = named || end.err.find(std::string(Engine::StopSignals::Name(signal)) +
                                              ": the records are saved and the run ends") != std::string::npos;
            EXPECT_TRUE(named) << end.err;
            EXPECT_EQ(Problems(data), std::vector<std::string>{});
            EXPECT_TRUE(fs::exists(RecordPath(data, LocalStorageKeys::TimerPrefKey)));
            EXPECT_EQ(ReadFile(data.Path() / std::string(Runner::GameStart::LockFileName)), "");
            const ProcessResult next = RunQuillfen(Args(data), "frames 5\nquit\n");
            EXPECT_EQ(next.exitCode, 0) << next.err;
        }
    }
}

// A program reading the answers that goes away (`| head`) leaves the run to end as its script says,
// with the records saved, instead of killing it at the next dump.
TEST(ClosedOutput, EndsTheRunAsItsScriptSaysWithTheRecordsSaved) {
    TempDir data;
    const fs::path script = data.Path() / "dumps.script";
    std::string lines = kToBoard;
    for (int i = 0; i < 200; ++i) lines += "dump store\nframes 2\n";
    WriteFile(script, lines + "quit\n");
    std::string command;
    for (std::string arg : Args(data)) command += " '" + (arg == "-" ? script.string() : arg) + "'";
    const ProcessResult run = RunProcess("/bin/bash", {"-c", "'" + std::string(QUILLFEN_BINARY) + "'" + command +
                                                                 " | head -c 1 >/dev/null; exit ${PIPESTATUS[0]}"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Problems(data), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(RecordPath(data, LocalStorageKeys::TimerPrefKey)));
}

INSTANTIATE_TEST_SUITE_P(Points, StopSignal, ::testing::ValuesIn(kPoints), [](const auto& test) { return test.param.name; });

} // namespace
