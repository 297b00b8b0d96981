// One data folder, one game: a second start on a folder a running game holds refuses, writes
// nothing and leaves the first game's progress standing; the lock goes with the run that held it.
#include "runner/DataFolderInUse.h"
#include "runner/GameStart.h"
#include "support/BoardDump.h"
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace Quillfen;
using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

const std::string kToBoard = "frames 60\npress HomeUI 0\nframes 10\n";

std::vector<std::string> Args(const TempDir& data, std::vector<std::string> more = {}) {
    std::vector<std::string> args = ScriptedRunArgs(data);
    args.insert(args.end(), {"--host", "local"});
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

fs::path LockFile(const TempDir& data) { return data.Path() / std::string(Runner::GameStart::LockFileName); }

int Level(const TempDir& data) {
    return nlohmann::json::parse(ReadFile(RecordPath(data, "Question")))["CurrentLevel"].get<int>();
}

// Every entry under the folder with its kind, size, time of change and bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        lstat(entry.path().c_str(), &info);
        std::string what = std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
                           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
        if (entry.is_regular_file()) what += " " + ReadFile(entry.path());
        entries[fs::relative(entry.path(), folder).string()] = what;
    }
    return entries;
}

std::string RefusalLine(const TempDir& data, int pid) {
    return "quillfen: " + std::string(Runner::DataFolderInUse(data.Path(), pid).what()) + "\n";
}

// An environment variable set or removed for the length of a test, for the programs it starts.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

} // namespace

TEST(DataFolderLock, ASecondStartOnAHeldFolderRefusesWritesNothingAndTheFirstGamesProgressStands) {
    TempDir data;
    StoreMission(data, 2);
    PipePlayer first(Args(data));
    first.Send(kToBoard);
    EXPECT_GT(first.PlayToTheEnd(), 0);
    first.Send("frames 10\n");
    ASSERT_NE(first.Screens().find("screen ResultUI 16 open"), std::string::npos);
    ASSERT_EQ(Level(data), 3);
    EXPECT_EQ(ReadFile(LockFile(data)), std::to_string(first.Pid()) + "\n");

    // Headless and in a window (which first shows its message box: here there is no display, so
    // the box returns at once and says so on standard error).
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "headless");
        if (window && !QUILLFEN_WINDOW_BUILD) continue;
        const std::map<std::string, std::string> before = Snapshot(data.Path());
        ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), video("SDL_VIDEODRIVER", "dummy");
        ProcessResult second = window ? RunQuillfen({"--data-dir", data.Str(), "--host", "local", "--frames", "60"})
                                      : RunQuillfen(Args(data), "frames 600\npress HomeUI 0\nframes 10\nquit\n");
        EXPECT_EQ(second.exitCode, Runner::DataFolderInUse::ExitStatus) << second.err;
        const std::string line = RefusalLine(data, first.Pid());
        if (window) {
            EXPECT_TRUE(second.err.starts_with(line)) << second.err;
            EXPECT_NE(second.err.find("the message box cannot be shown"), std::string::npos) << second.err;
        } else {
            EXPECT_EQ(second.err, line);
        }
        EXPECT_EQ(second.out, "");
        EXPECT_EQ(Snapshot(data.Path()), before);
    }

    // The first game plays on where it was and keeps what it won.
    first.Send("press ResultUI 0\nframes 10\n");
    EXPECT_EQ(first.Look().head.at("level"), "3");
    EXPECT_GT(first.PlayToTheEnd(), 0);
    first.Send("frames 10\n");
    const ProcessResult end = first.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_EQ(Level(data), 4);
    EXPECT_EQ(ReadFile(LockFile(data)), "");

    // Its lock went with it: the next start plays on from level 4.
    PipePlayer next(Args(data));
    next.Send(kToBoard);
    EXPECT_EQ(next.Look().head.at("level"), "4");
    EXPECT_EQ(ReadFile(LockFile(data)), std::to_string(next.Pid()) + "\n");
    EXPECT_EQ(next.Finish().exitCode, 0);
}

TEST(DataFolderLock, ALockFileAKilledRunLeftBlocksNothing) {
    TempDir data;
    {
        PipePlayer killed(Args(data));
        killed.Send("frames 60\n");
        killed.Screens();
        killed.Kill(SIGKILL);
        EXPECT_EQ(killed.AwaitExit().exitCode, 128 + SIGKILL);
    }
    ASSERT_NE(ReadFile(LockFile(data)), "");   // the pid of the killed run is still in it
    PipePlayer next(Args(data));
    next.Send("frames 600\n");
    EXPECT_NE(next.Screens().find("screen HomeUI 10 open"), std::string::npos);
    EXPECT_EQ(ReadFile(LockFile(data)), std::to_string(next.Pid()) + "\n");
    EXPECT_EQ(next.Finish().exitCode, 0);
}

// Only a lock another run holds refuses: a folder that cannot be locked is played in as before.
TEST(DataFolderLock, AFolderThatCannotBeLockedIsPlayedInWithAWarning) {
    struct Case {
        const char* name;
        void (*make)(const TempDir& data);
    };
    const Case cases[] = {
        {"the lock file is a folder", [](const TempDir& data) { fs::create_directory(LockFile(data)); }},
        {"the lock file is a FIFO", [](const TempDir& data) { mkfifo(LockFile(data).c_str(), 0644); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        c.make(data);
        const ProcessResult run = RunQuillfen(Args(data), kToBoard + "press GameHelpUI 0\nframes 5\ndump board\nquit\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("W the data folder " + data.Str() + " cannot be locked"), std::string::npos) << run.err;
        EXPECT_EQ(ParseLastBoard(run.out).head.at("level"), "1") << run.out;
        EXPECT_TRUE(fs::exists(RecordPath(data, "Question")));
    }
}
